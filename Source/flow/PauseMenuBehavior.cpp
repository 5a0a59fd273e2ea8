#include "flow/PauseMenuBehavior.h"

#include "objects/Factory.h"
#include "objects/GameObject.h"

PauseMenuBehavior::PauseMenuBehavior()
{
    // The pause menu must run while the game is paused.
    Pausable = false;
}

void PauseMenuBehavior::Init()
{
    Behavior::Init();
    restartLocked = false;
}

PauseMenuBehavior* PauseMenuBehavior::Find()
{
    Factory* factory = Factory::Get();
    GameObject* object = factory ? factory->FindGameObjectByName(ObjectName) : nullptr;
    return object ? object->Get<PauseMenuBehavior>() : nullptr;
}
