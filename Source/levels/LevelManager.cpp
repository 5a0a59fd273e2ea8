/*
 * Keeps the queues of scenes to load and unload, each with its own semaphore, and a map of loaded
 * scenes under a separate mutex. Popping a request updates the map at once, before the caller has
 * done the work, so IsSceneLoaded tells that a load was taken, not that it finished.
 */
#include "levels/LevelManager.h"

LevelManager* LevelManager::instance = nullptr;

LevelManager::LevelManager() { instance = this; }

LevelManager::~LevelManager()
{
    if (instance == this)
        instance = nullptr;
}

LevelManager* LevelManager::Get() { return instance; }

void LevelManager::QueueSceneUnload(SceneLoadRequest request)
{
    unloadLock.Wait(-1);
    bool queued = false;
    // Only ids are compared, so a request with a queued id is dropped even if its name differs.
    for (const SceneLoadRequest& existing : unloadRequests)
        queued = queued || existing.id == request.id;
    if (!queued)
        unloadRequests.push_back(request);
    unloadLock.Release();
}

SceneLoadRequest LevelManager::PopSceneToUnload()
{
    unloadLock.Wait(-1);
    SceneLoadRequest request = unloadRequests.front();
    unloadRequests.pop_front();
    {
        // Both pops take the semaphore first and this mutex second; keep that order.
        std::lock_guard<std::mutex> guard(loadedScenesLock);
        loadedScenes.erase(request.id);
    }
    unloadLock.Release();
    return request;
}

SceneLoadRequest LevelManager::PopSceneToLoad()
{
    loadLock.Wait(-1);
    SceneLoadRequest request = loadRequests.front();
    loadRequests.pop_front();
    {
        std::lock_guard<std::mutex> guard(loadedScenesLock);
        loadedScenes[request.id] = request.name;
    }
    loadLock.Release();
    return request;
}

bool LevelManager::IsSceneLoaded(int id) const
{
    std::lock_guard<std::mutex> guard(loadedScenesLock);
    return loadedScenes.count(id) != 0;
}
