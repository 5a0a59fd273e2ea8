#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"

#include <list>
#include <map>
#include <mutex>
#include <string>

/// One level of the level list.
struct LevelInfo
{
    std::string name;
    std::string file;
    int type = 0;
    bool initLevel = false;
};

/// A scene file to load or unload, with its scene id.
struct SceneLoadRequest
{
    std::string name;
    int id = 0;
};

/// Placeholder of the level manager: the current level, the unload requests and the loaded scenes.
class LevelManager : public ISystem
{
public:
    LevelManager();
    ~LevelManager() override;
    static LevelManager* Get();

    void Update(float) override {}
    std::string GetName() const override { return "LevelManager"; }

    /// The current level's name, empty when there is none.
    std::string CurrentLevelName() const { return currentLevel ? currentLevel->name : std::string(); }
    /// Appends an unload request unless one with the same id is queued.
    void QueueSceneUnload(SceneLoadRequest request);
    /// Takes the first unload request off the list and forgets its scene; the list must not be empty.
    SceneLoadRequest PopSceneToUnload();
    /// Takes the first load request off the list and records its scene as loaded; the list must not be empty.
    SceneLoadRequest PopSceneToLoad();
    /// Whether the scene id stands in the loaded-scenes map.
    bool IsSceneLoaded(int id) const;

    LevelInfo* currentLevel = nullptr;
    std::list<SceneLoadRequest> loadRequests;
    Semaphore loadLock{"ToLoad", 1, 1};
    std::list<SceneLoadRequest> unloadRequests;
    Semaphore unloadLock{"ToUnload", 1, 1};

private:
    std::map<int, std::string> loadedScenes;
    mutable std::mutex loadedScenesLock;
    static LevelManager* instance;
};
