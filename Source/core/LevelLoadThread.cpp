// The level-load thread: reads the scene files the level manager queues into the factory's pending objects.
#include "core/Engine.h"

#include "objects/LevelManager.h"

void LevelLoadThreadProc()
{
    if (Engine::Get())
        Engine::Get()->RunLevelLoadThread();
}

void Engine::RunLevelLoadThread()
{
    // The level manager sleeps on its scene-load signal until a load is queued or the game quits.
    levelManager->RunLevelLoadThread();
}
