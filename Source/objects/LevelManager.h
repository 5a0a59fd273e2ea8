#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"
#include "objects/LevelInfo.h"
#include "objects/SceneLoadRequest.h"

#include <atomic>
#include <list>
#include <map>
#include <string>

/// The level list, the current and next level, the level state and the scene request lists.
/// Stand-in until its owner's version lands: one built-in start level, no files read.
class LevelManager : public ISystem
{
public:
    LevelManager();
    ~LevelManager() override;

    /// Start of a level: forgets the loaded scenes and sets the state to running.
    void Init() override;
    void Update(float) override {}
    /// End of a level: unless restarting, the next level becomes current.
    void Shutdown() override;
    std::string GetName() const override { return "LevelManager"; }

    /// The level after the current one in name order; nothing after the last.
    void NextLevel();
    /// Makes a listed record the next level; false for null or an unlisted record.
    bool GoToLevel(LevelInfo* level);
    /// The record under the name, or null.
    LevelInfo* GetLevel(const std::string& name) const;
    /// Sets the state to 0: the game ends after this frame.
    void QuitLevel();
    /// Queues a scene file for the level-load thread and wakes it.
    void QueueSceneLoad(SceneLoadRequest request);
    /// Takes the first queued load and records it as loaded; the caller has seen the list non-empty.
    SceneLoadRequest PopSceneToLoad();

    static constexpr int StateQuit = 0;
    static constexpr int StateRestart = 1;
    static constexpr int StateRunning = 2;

    std::map<int, std::string> loadedScenes;
    std::map<std::string, LevelInfo*> levels;
    std::list<SceneLoadRequest> loadRequests;
    Semaphore loadLock{"ToLoad", 1, 1};
    std::list<SceneLoadRequest> unloadRequests;
    Semaphore unloadLock{"ToUnload", 1, 1};
    // Read by both frame loops, the level-load thread and the loaders; changed only inside a frame.
    std::atomic<LevelInfo*> currentLevel{nullptr};
    std::atomic<LevelInfo*> nextLevel{nullptr};
    std::atomic<int> state{StateQuit};
    /// Released once per queued scene load and once at quit, so the level-load thread sleeps instead of polling.
    Semaphore sceneLoadSignal{"SceneLoadQueued", 0, 1 << 20};
};

/// The process-wide LevelManager, null outside the Engine's lifetime.
extern LevelManager* gLevelManager;
