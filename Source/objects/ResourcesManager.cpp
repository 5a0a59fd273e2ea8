#include "objects/ResourcesManager.h"

ResourcesManager* gResourcesManager = nullptr;

ResourcesManager::ResourcesManager()
{
    gResourcesManager = this;
}

ResourcesManager::~ResourcesManager()
{
    if (gResourcesManager == this)
        gResourcesManager = nullptr;
}
