/*
 * Answers key queries by comparing the current key states with the previous ones; keys must lie
 * within 0..255.
 */
#include "input/InputManager.h"

namespace
{
InputManager* inputInstance = nullptr;
}

InputManager::InputManager()
{
    inputInstance = this;
}

InputManager::~InputManager()
{
    if (inputInstance == this)
        inputInstance = nullptr;
}

InputManager* InputManager::Get()
{
    return inputInstance;
}

bool InputManager::KeyIsPressed(int key) const
{
    // The state must match the previous one, so a press does not count on its first frame.
    return inputEnabled && current[key] != 0 && current[key] == previous[key];
}

bool InputManager::KeyIsTriggered(int key) const
{
    // Going from 0x00 to 0x80 triggers; staying at 0x80 does not.
    return inputEnabled && (current[key] & 0x80) != 0 && (previous[key] & 0x80) == 0;
}
