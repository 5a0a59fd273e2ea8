#include "core/InputManager.h"

namespace
{
InputManager* instance = nullptr;
}

InputManager* InputManager::Get() { return instance; }

InputManager::InputManager(void*, void*)
{
    instance = this;
}

InputManager::~InputManager()
{
    if (instance == this)
        instance = nullptr;
}

bool InputManager::KeyIsPressed(int) const
{
    return false;
}

bool InputManager::KeyIsTriggered(int) const
{
    return false;
}
