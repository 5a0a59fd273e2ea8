#include "physics/PhysicsManager.h"

namespace
{
PhysicsManager* instance = nullptr;
}

PhysicsManager* PhysicsManager::Get() { return instance; }

PhysicsManager::PhysicsManager()
{
    instance = this;
}

PhysicsManager::~PhysicsManager()
{
    if (instance == this)
        instance = nullptr;
}
