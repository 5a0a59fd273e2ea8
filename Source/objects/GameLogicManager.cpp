#include "objects/GameLogicManager.h"

GameLogicManager* gGameLogicManager = nullptr;

GameLogicManager::GameLogicManager()
{
    gGameLogicManager = this;
}

GameLogicManager::~GameLogicManager()
{
    if (gGameLogicManager == this)
        gGameLogicManager = nullptr;
}
