#include "objects/LevelManager.h"

LevelManager* gLevelManager = nullptr;

LevelManager::LevelManager()
{
    gLevelManager = this;
}

LevelManager::~LevelManager()
{
    gLevelManager = nullptr;
}

void LevelManager::QuitLevel()
{
    state = 0;
}
