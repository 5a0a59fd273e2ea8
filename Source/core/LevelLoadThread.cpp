// The level-load thread: reads the scene files the level manager queues into the factory's pending objects.
#include "core/Engine.h"

#include "objects/Factory.h"
#include "objects/LevelManager.h"
#include "objects/XMLSerializer.h"
#include "platform/Paths.h"

void LevelLoadThreadProc()
{
    if (gEngine)
        gEngine->RunLevelLoadThread();
}

void Engine::RunLevelLoadThread()
{
    // Sleeps until a load is queued or the game quits, instead of spinning on the queue.
    while (levelManager->state != LevelManager::StateQuit)
    {
        levelManager->sceneLoadSignal.Wait(-1);
        LoadQueuedScenes();
    }
}

void Engine::LoadQueuedScenes()
{
    while (levelManager->state != LevelManager::StateQuit)
    {
        levelManager->loadLock.Wait(-1);
        const std::size_t queued = levelManager->loadRequests.size();
        levelManager->loadLock.Release();
        if (queued == 0)
            return;
        const SceneLoadRequest request = levelManager->PopSceneToLoad();
        Trace("L", "load " + request.name);
        if (request.name.find(".xml") == std::string::npos)
            continue;
        XMLSerializer serializer(NativePath(".\\Assets\\Levels\\" + request.name));
        factory->ReadGameObjects(serializer, request.id, nullptr);
    }
}
