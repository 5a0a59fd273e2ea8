#include "objects/SceneManager.h"

SceneManager* gSceneManager = nullptr;

SceneManager::SceneManager()
{
    gSceneManager = this;
}

SceneManager::~SceneManager()
{
    if (gSceneManager == this)
        gSceneManager = nullptr;
}
