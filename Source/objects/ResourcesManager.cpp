#include "objects/ResourcesManager.h"

namespace
{
ResourcesManager* instance = nullptr;
}

ResourcesManager* ResourcesManager::Get() { return instance; }

ResourcesManager::ResourcesManager()
{
    instance = this;
}

ResourcesManager::~ResourcesManager()
{
    if (instance == this)
        instance = nullptr;
}
