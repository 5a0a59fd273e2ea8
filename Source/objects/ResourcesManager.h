#pragma once

#include "core/EventParam.h"
#include "core/ISystem.h"
#include "core/Semaphore.h"
#include "core/ThreadHandle.h"

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

class Asset;
class EventHandler;

/// One queued file read: the asset kind and the file name.
struct AssetLoadRequest
{
    int type = 0;
    std::string name;
};

/// Holds every file-backed asset by name with a reference count. Textures, meshes and sounds are
/// read by five loader threads while requesters get the type's default; shaders compile at once.
/// Once per frame it unloads one unreferenced asset, hot-reloads changed files and reports idle loaders.
class ResourcesManager : public ISystem
{
public:
    static constexpr int LoaderCount = 5;
    static constexpr int LoadSignalMaximum = 1024;

    explicit ResourcesManager(bool editorMode = false);
    ~ResourcesManager() override;

    /// Starts the loader threads, uploads the defaults and requests the assets kept for the whole run.
    void Init() override;
    /// Loading events, the unload countdown and the hot-reload check; main thread, once per frame.
    void Update(float dt) override;
    /// Gives back the run-long assets, stops the loaders and frees GL objects while the context lives.
    void Shutdown() override;
    std::string GetName() const override { return "ResourcesManager"; }

    static ResourcesManager* Get();
    bool IsEditorMode() const { return editorMode; }

    /// Counts a reference to the named asset and answers at once: the shader itself, or the type's default.
    Asset* GetAsset(int type, const std::string& name);
    /// The asset held under the name (the default while loading), or null when the name is not held.
    Asset* FindAsset(const std::string& name);
    /// Gives back one reference; nothing when the name is not held.
    void ReleaseAsset(const std::string& name);
    /// Makes the asset of a type from its file; null (with a message) for an unknown type.
    static Asset* CreateAsset(int type, const std::string& name);

    /// The default asset of a type, null for shaders.
    Asset* GetDefaultAsset(int type) const;
    /// Reference count of a held name, 0 when not held.
    int GetReferenceCount(const std::string& name);
    bool IsHeld(const std::string& name);
    bool IsLoadQueueEmpty();
    bool IsLoaderBusy(int index) const { return busy[index].load(); }

    /// Starts the five loader threads (Init does this first).
    void StartLoaderThreads();
    /// Uploads the default texture and mesh; main thread with the GL context current.
    void UploadDefaults();
    /// Wakes every loader thread, lets it end and joins it; safe to call twice.
    void StopLoaderThreads();
    /// Tells Update whether the loading screen waits for the level's assets (object "Loading_Blue"
    /// with its loading state 1). The engine installs it with a value the Factory caches on the main thread.
    void SetLoadingScreenQuery(std::function<bool()> query);
    /// Installs the default loading-screen query (the game's loading-screen flag) unless one is set; Init does
    /// this first. The loading screen itself subscribes to the reports.
    void ConnectLoadingScreen();

private:
    const bool editorMode;
    struct Entry
    {
        Asset* asset = nullptr;
        int references = 0;
        // Assets replaced by a hot reload: holders may still point at them until they look the name
        // up again, so they live until the entry is unloaded.
        std::vector<Asset*> retired;
    };
    using EntryMap = std::map<std::string, Entry>;

    /// Holds a name that leaves its folder with the type's default asset and never reads it.
    Asset* HoldRefusedName(int type, const std::string& name);
    void LoaderThread(int index);
    /// The loaders' wake function: asks every loader to end and wakes one.
    void WakeLoadersToStop();
    bool PopRequest(AssetLoadRequest& request, int index);
    void StoreLoadedAsset(const AssetLoadRequest& request, Asset* asset);
    void SignalLoaders();
    void SendLoadingEvents();
    bool WalkAssets(bool reloadAll);
    bool HotReloadNeeded(const Entry& entry, bool reloadAll) const;
    void ReloadAsset(EntryMap::iterator entry);
    void UnloadAsset(EntryMap::iterator entry);
    void DeleteEntryAssets(Entry& entry);
    bool F9Triggered() const;

    Semaphore loadSignal{"Load", 0, LoadSignalMaximum};
    std::array<ThreadHandle, LoaderCount> loaders;
    std::array<std::atomic<bool>, LoaderCount> busy{};
    std::map<int, Asset*> defaults;
    EntryMap assets;
    std::deque<AssetLoadRequest> loadQueue;
    Semaphore queueLock{"LoadQueue", 1, 1};
    Semaphore assetLock{"Assets", 1, 1};
    std::atomic<bool> stopping{false};
    std::function<bool()> loadingScreenWaiting;
};
