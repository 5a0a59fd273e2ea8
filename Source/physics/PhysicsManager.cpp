#include "physics/PhysicsManager.h"

PhysicsManager* gPhysicsManager = nullptr;

PhysicsManager::PhysicsManager()
{
    gPhysicsManager = this;
}

PhysicsManager::~PhysicsManager()
{
    if (gPhysicsManager == this)
        gPhysicsManager = nullptr;
}
