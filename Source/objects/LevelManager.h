#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"
#include "objects/LevelInfo.h"
#include "objects/SceneLoadRequest.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class Serializer;

/// The chain of levels: the level list, the current and next level, the level state both frame
/// loops watch, the loaded scenes and the scene load and unload requests.
class LevelManager : public ISystem
{
public:
    /// The level state: what the frame loops do after the current frame.
    enum State { Quit = 0, Restart = 1, Running = 2 };

    /// Reads the level list and chooses the first start level in name order.
    explicit LevelManager(bool editorMode = false);
    /// The one instance, or null.
    static LevelManager* Get() { return instance; }
    ~LevelManager() override;
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    /// Start of a level: drops the earlier level's scene work and reads the level's own file.
    void Init() override;
    void Update(float) override {}
    /// End of a level: drops its scene work; the next level becomes current, unless the level restarts.
    void Shutdown() override;
    std::string GetName() const override { return "LevelManager"; }

    /// Reads the level elements of the list file into the levels map.
    void ReadLevelList(Serializer& reader);
    /// The next level becomes the one after the current level in name order.
    void NextLevel();
    /// Makes a record of the map the next level; false, and no change, for anything else.
    bool GoToLevel(LevelInfo* level);
    /// The record of that name, or null; never adds to the map.
    LevelInfo* GetLevel(const std::string& name) const;
    /// Ends the frame loops, the level-load thread and the loaders after this frame.
    void QuitLevel();
    /// The F5 restart: forgets the loaded scenes and reloads the current level after this frame.
    void RestartLevel();
    /// Adds a record, taking ownership (the editor's "OPEN"); one of the same name is replaced.
    void AddLevel(LevelInfo* level);
    /// Reads a level's object file into the level (scene id -1); fullPath: the file is a path of its own.
    void LoadLevelFile(LevelInfo* level, bool fullPath);
    /// Whether a file name stays inside the levels folder: no "..", no separators, not absolute.
    static bool IsSafeLevelFileName(const std::string& file);

    /// Queues a scene load unless the scene is loaded or queued; cancels a queued unload of it.
    void QueueSceneLoad(SceneLoadRequest request);
    /// Queues a scene unload unless one is queued; cancels a queued load of it.
    void QueueSceneUnload(SceneLoadRequest request);
    /// Takes the first load request and records its scene as loaded at once.
    SceneLoadRequest PopSceneToLoad();
    /// Takes the first unload request and forgets its scene.
    SceneLoadRequest PopSceneToUnload();
    /// The Factory's unload step: takes the first unload request of a scene that is not being read.
    bool TryPopSceneToUnload(SceneLoadRequest& request);
    /// The Factory has destroyed the objects of the scene it took: loads of that scene may be read again.
    void FinishSceneUnload();
    std::size_t LoadRequestCount();
    std::size_t UnloadRequestCount();
    /// A copy of the loaded scenes (id to file name), taken under the lock.
    std::map<int, std::string> GetLoadedScenes();
    bool IsSceneLoaded(int id);
    /// A copy of the load requests not yet taken by the level-load thread, oldest first.
    std::vector<SceneLoadRequest> GetQueuedLoads();
    /// True while a scene load or unload is queued or a scene file is being read.
    bool IsStreaming();
    /// Empties the loaded scenes.
    void ForgetLoadedScenes();

    /// The level-load thread's body: serves scene loads until the state is Quit.
    void RunLevelLoadThread();
    /// Waits up to waitMs (-1: no limit) for a queued load and serves it; true when a scene was taken.
    bool ServeSceneLoad(int waitMs);
    /// Wakes the level-load thread so it sees the state (the engine calls it before joining).
    void WakeLevelLoadThread();
    /// Tests: runs on the level-load thread before each scene file is read.
    void SetSceneReadHook(std::function<void(const SceneLoadRequest&)> hook);

    /// Whether the level list named a level that may start the game; without one the game ends at once and fails.
    bool HasStartLevel() const { return hasStartLevel; }
    int GetState() const { return state.load(); }
    LevelInfo* GetCurrentLevel() const { return currentLevel.load(); }
    LevelInfo* GetNextLevel() const { return nextLevel.load(); }
    /// True while the frame loops go on: the current level is the next one and the state is Running.
    bool IsLevelRunning() const;
    const std::map<std::string, LevelInfo*>& GetLevels() const { return levels; }
    /// ".\Assets\Levels\" or, in editor mode, "..\Assets\Levels\" (backslash form).
    std::string LevelsFolder() const;

private:
    static LevelManager* instance;
    struct QueuedScene
    {
        SceneLoadRequest request;
        unsigned generation = 0;   // the level that asked for it
    };

    void ChooseStartLevel();
    void ClearSceneWork();
    int LevelSceneId() const;
    void ReadLevelObjects(LevelInfo* level, bool fullPath, int sceneId);
    bool PopLoad(SceneLoadRequest& request, bool forReading);
    void DropStaleRequests(std::list<QueuedScene>& requests) const;
    void ReadSceneFile(const SceneLoadRequest& request);
    void FinishReading();
    static bool Queued(const std::list<QueuedScene>& requests, int id);
    static bool Cancel(std::list<QueuedScene>& requests, int id);

    const bool editorMode;
    bool hasStartLevel = false;
    std::map<int, std::string> loadedScenes;        // guarded by loadLock, like everything of the load side
    std::map<std::string, LevelInfo*> levels;
    std::vector<LevelInfo*> replacedLevels;         // records replaced by name; someone may still hold them
    std::list<QueuedScene> loadRequests;
    Semaphore loadLock{"ToLoad", 1, 1};
    std::list<QueuedScene> unloadRequests;
    Semaphore unloadLock{"ToUnload", 1, 1};         // always taken after loadLock, never before
    std::atomic<LevelInfo*> currentLevel{nullptr};
    std::atomic<LevelInfo*> nextLevel{nullptr};
    std::atomic<int> state{Quit};

    unsigned generation = 0;                        // counts level starts; guarded by loadLock
    bool readingScene = false;                      // the level-load thread is reading readingSceneId
    int readingSceneId = 0;
    static constexpr int NoScene = -1000000;
    int unloadingSceneId = NoScene;                 // between the Factory's unload pop and its destruction
    Semaphore sceneQueued{"SceneQueued", 0, 1 << 30};  // one release per queued load, and at quit
    Semaphore readLock{"SceneRead", 1, 1};          // held by the level-load thread while it reads a scene
    std::atomic<unsigned> levelEnds{0};             // counts Shutdown calls
    std::atomic<bool> lateSceneObjects{false};      // a scene was read after its level had ended
    std::function<void(const SceneLoadRequest&)> sceneReadHook;
};

