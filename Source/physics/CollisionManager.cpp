#include "physics/CollisionManager.h"

CollisionManager* gCollisionManager = nullptr;

CollisionManager::CollisionManager()
{
    gCollisionManager = this;
}

CollisionManager::~CollisionManager()
{
    if (gCollisionManager == this)
        gCollisionManager = nullptr;
}
