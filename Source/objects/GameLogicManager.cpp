/*
 * Keeps raw pointers to behaviours it does not own and updates them front to back once a frame. A
 * request to move a behaviour to the back goes through a second list, which is applied at once
 * when no walk is running and otherwise right after the walk, so a move cannot shift the indices
 * Update is using.
 */
#include "objects/GameLogicManager.h"

#include "core/Engine.h"
#include "objects/Behavior.h"
#include "core/GameHooks.h"

#include <algorithm>

GameLogicManager* GameLogicManager::instance = nullptr;

GameLogicManager::GameLogicManager(bool editorMode) : editorMode(editorMode) { instance = this; }

GameLogicManager::~GameLogicManager()
{
    behaviors.clear();
    // A manager made later has already taken the pointer over, and it must stay reachable.
    if (instance == this)
        instance = nullptr;
}

GameLogicManager* GameLogicManager::Get() { return instance; }

void GameLogicManager::Init()
{
    if (const auto& registerBehaviors = GameHooks::Get().registerBehaviors)
        registerBehaviors();
}

void GameLogicManager::Update(float dt)
{
    // Without an engine nothing counts as paused.
    const Engine* engine = Engine::Get();
    const bool paused = engine && engine->IsPaused();
    // By index: a behaviour appended during the walk is updated in the same frame.
    walking = true;
    for (std::size_t i = 0; i < behaviors.size(); ++i)
        if (!paused || !behaviors[i]->Pausable)
            behaviors[i]->Update(dt);
    walking = false;
    MoveWaitingToEnd();
}

void GameLogicManager::Shutdown()
{
    behaviors.clear();
    waitingForEnd.clear();
}

void GameLogicManager::AddBehavior(Behavior* behavior) { behaviors.push_back(behavior); }

void GameLogicManager::RemoveBehavior(Behavior* behavior)
{
    behaviors.erase(std::remove(behaviors.begin(), behaviors.end(), behavior), behaviors.end());
    // The pending move goes too, so a behaviour that joins again is not moved by an old request.
    waitingForEnd.erase(std::remove(waitingForEnd.begin(), waitingForEnd.end(), behavior), waitingForEnd.end());
}

void GameLogicManager::MoveToEnd(Behavior* behavior)
{
    waitingForEnd.push_back(behavior);
    if (!walking)
        MoveWaitingToEnd();
}

void GameLogicManager::MoveWaitingToEnd()
{
    for (Behavior* behavior : waitingForEnd)
    {
        // A behaviour that has not joined is passed over, so a move cannot add one. With the list
        // A B C and A, B waiting, the result is C A B.
        auto joined = std::find(behaviors.begin(), behaviors.end(), behavior);
        if (joined == behaviors.end())
            continue;
        behaviors.erase(joined);
        behaviors.push_back(behavior);
    }
    waitingForEnd.clear();
}

const std::vector<const char*>& GameLogicManager::BehaviorNames() { return GameHooks::Get().behaviorNames; }
