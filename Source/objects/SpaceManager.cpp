#include "objects/SpaceManager.h"

SpaceManager* gSpaceManager = nullptr;

SpaceManager::SpaceManager()
{
    gSpaceManager = this;
}

SpaceManager::~SpaceManager()
{
    if (gSpaceManager == this)
        gSpaceManager = nullptr;
}
