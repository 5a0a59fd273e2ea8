#include "core/InputManager.h"

InputManager* gInputManager = nullptr;

InputManager::InputManager(void*, void*)
{
    gInputManager = this;
}

InputManager::~InputManager()
{
    if (gInputManager == this)
        gInputManager = nullptr;
}

bool InputManager::KeyIsPressed(int) const
{
    return false;
}

bool InputManager::KeyIsTriggered(int) const
{
    return false;
}
