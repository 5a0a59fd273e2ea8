#include "physics/CollisionManager.h"

namespace
{
CollisionManager* instance = nullptr;
}

CollisionManager* CollisionManager::Get() { return instance; }

CollisionManager::CollisionManager()
{
    instance = this;
}

CollisionManager::~CollisionManager()
{
    if (instance == this)
        instance = nullptr;
}
