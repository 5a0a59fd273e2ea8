#include "objects/LevelManager.h"

#include <cstdio>

LevelManager* gLevelManager = nullptr;

LevelManager::LevelManager()
{
    levels["lvl_Start"] = new LevelInfo{"lvl_Start", "lvl_Start.xml", 2, true};
    currentLevel = levels["lvl_Start"];
    nextLevel = currentLevel.load();
    state = StateRunning;
    gLevelManager = this;
}

LevelManager::~LevelManager()
{
    for (auto& [name, level] : levels)
        delete level;
    if (gLevelManager == this)
        gLevelManager = nullptr;
}

void LevelManager::Init()
{
    LevelInfo* level = currentLevel;
    std::printf("Loading level: %s\n", level ? level->name.c_str() : "");
    // The level-load thread records popped loads in the same map, under the same lock.
    loadLock.Wait(-1);
    loadedScenes.clear();
    loadLock.Release();
    state = StateRunning;
}

void LevelManager::Shutdown()
{
    std::printf("Freeing level\nLevel was freed\n");
    if (state != StateRestart)
        currentLevel = nextLevel.load();
}

void LevelManager::NextLevel()
{
    LevelInfo* level = currentLevel;
    if (!level)
        return;
    auto found = levels.find(level->name);
    if (found == levels.end() || ++found == levels.end())
        return;
    nextLevel = found->second;
}

bool LevelManager::GoToLevel(LevelInfo* level)
{
    if (!level)
        return false;
    auto found = levels.find(level->name);
    if (found == levels.end() || !found->second)
        return false;
    nextLevel = level;
    return true;
}

LevelInfo* LevelManager::GetLevel(const std::string& name) const
{
    auto found = levels.find(name);
    return found == levels.end() ? nullptr : found->second;
}

void LevelManager::QuitLevel()
{
    state = StateQuit;
}

void LevelManager::QueueSceneLoad(SceneLoadRequest request)
{
    loadLock.Wait(-1);
    loadRequests.push_back(std::move(request));
    loadLock.Release();
    sceneLoadSignal.Release();
}

SceneLoadRequest LevelManager::PopSceneToLoad()
{
    loadLock.Wait(-1);
    SceneLoadRequest request = loadRequests.front();
    loadRequests.pop_front();
    loadedScenes[request.id] = request.name;
    loadLock.Release();
    return request;
}
