/*
 * Hands out textures, meshes, shaders and sounds by name, with a reference count per name. A new
 * texture, mesh or sound is entered with a shared default asset and queued; a loader thread builds
 * the real one, swaps it into the entry and leaves a task with the GraphicsManager. Update later
 * removes entries that have stayed unreferenced long enough and swaps in assets whose files
 * changed. assetLock guards the name map and queueLock the load queue; where both are held,
 * assetLock is taken first. Shutdown stops the loaders and releases the GPU objects, while the
 * assets themselves live until the destructor.
 */
#include "objects/ResourcesManager.h"

#include "core/DebugKeys.h"
#include "core/SemaphoreGuard.h"
#include "audio/FMODSound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/GameHooks.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "core/InputManager.h"
#include "core/ThreadManager.h"
#include "objects/Asset.h"
#include "core/FileHelpers.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace
{
ResourcesManager* resourcesInstance = nullptr;

// The loading screen's pictures and the ambience loops, kept for the whole run.
const char* const runTextures[] = {"Loading_LogoGlow.DDS", "Loading_LogoSolid.DDS", "Loading_Black.DDS",
                                   "Loading01.DDS", "Loading02.DDS", "Loading03.DDS", "Loading04.DDS"};
const char* const runSounds[] = {"ambience_indoors_generic_01.ogg", "ambience_indoors_generic_02.ogg",
                                 "wind_outside_1.ogg", "laserworld_loop.ogg", "shadows_loop.ogg", "maze_loop.ogg"};

using SemaphoreLock = SemaphoreGuard;
}

ResourcesManager::ResourcesManager(bool editorMode) : editorMode(editorMode)
{
    resourcesInstance = this;
    for (auto& flag : busy)
        flag = false;
    // Shaders get no default because GetAsset builds them at once on the calling thread. The other
    // three types need one here, since entries share it while their file loads.
    defaults[TextureAsset] = new Texture("DefaultTex.dds");
    defaults[MeshAsset] = new Mesh("DefaultCube.obj");
    defaults[SoundAsset] = new FMODSound("DefaultEmpty.wav");
    for (auto& [type, asset] : defaults)
        asset->isDefault = true;
}

ResourcesManager::~ResourcesManager()
{
    // The loaders must be joined first, because StoreLoadedAsset still writes to the map emptied
    // below.
    StopLoaderThreads();
    for (auto& [name, entry] : assets)
        if (entry.references > 0)
            ShowMessageBox("Resources not unloaded!",
                           "Resource Manager still has resources, something was not closed correctly.");
    // Many entries may point at the same default, so DeleteEntryAssets passes over defaults and
    // they are deleted once, after the map.
    for (auto& [name, entry] : assets)
        DeleteEntryAssets(entry);
    assets.clear();
    for (auto& [type, asset] : defaults)
        delete asset;
    defaults.clear();
    // A manager created later has already taken over the pointer, so it is cleared only if it is
    // still ours.
    if (resourcesInstance == this)
        resourcesInstance = nullptr;
}

ResourcesManager* ResourcesManager::Get()
{
    return resourcesInstance;
}

namespace
{
/// The loading screen's flag, -1 without one; main thread.
int LoadingScreenFlag()
{
    const auto& flag = GameHooks::Get().loadingScreenFlag;
    return flag ? flag() : -1;
}
}

void ResourcesManager::Init()
{
    ConnectLoadingScreen();
    StartLoaderThreads();
    UploadDefaults();
    // Each name takes one reference here that Shutdown gives back, which keeps its unload
    // countdown from running in between.
    for (const char* name : runTextures)
        GetAsset(TextureAsset, name);
    for (const char* name : runSounds)
        GetAsset(SoundAsset, name);
}

void ResourcesManager::StartLoaderThreads()
{
    // Must be cleared before a thread starts, or LoaderThread would leave its loop at once.
    stopping = false;
    ThreadManager* threads = ThreadManager::Get();
    for (int k = 0; k < LoaderCount; ++k)
    {
        busy[k] = false;
        if (loaders[k].IsRunning())
            continue;
        // Waking a loader for shut-down stops them all: they end together when the game ends.
        const bool started = loaders[k].Start("ostrel-loader" + std::to_string(k + 1), [this, k] { LoaderThread(k); },
                                              [this] { WakeLoadersToStop(); });
        // Listed while it runs, so whatever is still running at shut-down is joined.
        if (started && threads)
            threads->AddThread(&loaders[k]);
    }
}

void ResourcesManager::WakeLoadersToStop()
{
    stopping = true;
    if (loadSignal.GetCount() < LoadSignalMaximum)
        loadSignal.Release();
}

void ResourcesManager::UploadDefaults()
{
    static_cast<Texture*>(defaults[TextureAsset])->Upload();
    static_cast<Mesh*>(defaults[MeshAsset])->Upload();
}

void ResourcesManager::StopLoaderThreads()
{
    // Set before the wake-ups, so that a loader released from its wait finds the flag already up.
    stopping = true;
    // One wake-up per thread; a thread busy loading sees the flag when it finishes.
    for (int k = 0; k < LoaderCount; ++k)
        if (loadSignal.GetCount() < LoadSignalMaximum)
            loadSignal.Release();
    ThreadManager* threads = ThreadManager::Get();
    for (auto& loader : loaders)
    {
        loader.Join();
        if (threads)
            threads->RemoveThread(&loader);   // an unlisted handle changes nothing
    }
}

void ResourcesManager::ConnectLoadingScreen()
{
    // A query given through SetLoadingScreenQuery before Init is kept. The fallback counts only
    // flag 1 as waiting, so the -1 of a missing hook sends no events.
    if (!loadingScreenWaiting)
        loadingScreenWaiting = [] {
            return LoadingScreenFlag() == 1;
        };
}

void ResourcesManager::Shutdown()
{
    for (const char* name : runTextures)
        ReleaseAsset(name);
    for (const char* name : runSounds)
        ReleaseAsset(name);
    // Joined before assetLock is taken: a loader finishing its last file needs that lock in
    // StoreLoadedAsset, so joining while holding it would never end.
    StopLoaderThreads();
    // The context dies with the GraphicsManager, before this manager is deleted.
    SemaphoreLock lock(assetLock);
    for (auto& [name, entry] : assets)
    {
        if (!entry.asset->isDefault)
            entry.asset->ReleaseGpuObjects();
        for (Asset* old : entry.retired)
            old->ReleaseGpuObjects();
    }
    for (auto& [type, asset] : defaults)
        asset->ReleaseGpuObjects();
}

void ResourcesManager::SetLoadingScreenQuery(std::function<bool()> query)
{
    loadingScreenWaiting = std::move(query);
}

// Each successful call adds one reference, to be matched by one ReleaseAsset. For textures, meshes
// and sounds the result is the default even when the real asset is already held; FindAsset returns
// what the entry holds now.
Asset* ResourcesManager::GetAsset(int type, const std::string& name)
{
    // An unknown type ends in CreateAsset's error message and null, and nothing is entered in the
    // map.
    if (type < TextureAsset || type > SoundAsset)
        return CreateAsset(type, name);

    SemaphoreLock lock(assetLock);
    auto found = assets.find(name);
    if (found == assets.end())
    {
        // Names come from level and particle files; one that leads out of its asset folder keeps the default.
        if (type != ShaderAsset && !IsPlainFileName(name))
            return HoldRefusedName(type, name);
        if (type == ShaderAsset)
        {
            Asset* shader = CreateAsset(type, name);
            assets[name] = Entry{shader, 1, {}};
            shader->unloadCountdown = Asset::UnloadFrames;
            return shader;
        }
        {
            // A loader may take the request at once, but it cannot store its result before the
            // entry below exists, because assetLock is held until this method returns.
            SemaphoreLock queue(queueLock);
            loadQueue.push_back(AssetLoadRequest{type, name});
        }
        Asset* fallback = defaults[type];
        assets[name] = Entry{fallback, 1, {}};
        fallback->unloadCountdown = Asset::UnloadFrames;
        SignalLoaders();
        return fallback;
    }
    // An entry waiting to be unloaded is revived here: its count goes from 0 to 1 and its
    // countdown starts afresh.
    ++found->second.references;
    found->second.asset->unloadCountdown = Asset::UnloadFrames;
    return type == ShaderAsset ? found->second.asset : defaults[type];
}

void ResourcesManager::SignalLoaders()
{
    // Past the maximum the loaders are awake anyway, and they drain the whole queue once woken.
    if (loadSignal.GetCount() < LoadSignalMaximum)
        loadSignal.Release();
}

// Adds no reference. The result is the default while the file is loading, and null for a name
// without an entry.
Asset* ResourcesManager::FindAsset(const std::string& name)
{
    SemaphoreLock lock(assetLock);
    auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second.asset;
}

// Only lowers the count; WalkAssets does the deleting later, so a name asked for again soon needs
// no new load.
void ResourcesManager::ReleaseAsset(const std::string& name)
{
    SemaphoreLock lock(assetLock);
    auto found = assets.find(name);
    if (found != assets.end())
        --found->second.references;
}

Asset* ResourcesManager::CreateAsset(int type, const std::string& name)
{
    switch (type)
    {
    case TextureAsset: return new Texture(name);
    case MeshAsset: return new Mesh(name);
    case ShaderAsset: return new Shader(name);
    case SoundAsset: return new FMODSound(name);
    default:
        ShowMessageBox("Asset Loading Error", "Invalid asset type!");
        return nullptr;
    }
}

Asset* ResourcesManager::GetDefaultAsset(int type) const
{
    auto found = defaults.find(type);
    return found == defaults.end() ? nullptr : found->second;
}

int ResourcesManager::GetReferenceCount(const std::string& name)
{
    SemaphoreLock lock(assetLock);
    auto found = assets.find(name);
    return found == assets.end() ? 0 : found->second.references;
}

bool ResourcesManager::IsHeld(const std::string& name)
{
    SemaphoreLock lock(assetLock);
    return assets.count(name) != 0;
}

// An empty queue does not mean that loading is over, since a loader may still be building the
// request it took; the busy flags tell that.
bool ResourcesManager::IsLoadQueueEmpty()
{
    SemaphoreLock lock(queueLock);
    return loadQueue.empty();
}

void ResourcesManager::LoaderThread(int index)
{
    int wait = 1;
    while (!stopping)
    {
        // After work the loader waits with 1 and still counts as busy. Only when that wait passes
        // without a signal does it mark itself idle and wait with -1.
        if (!loadSignal.Wait(wait))
        {
            busy[index] = false;
            wait = -1;
            continue;
        }
        wait = 1;
        // Drain the queue: a wake-up lost past the signal's maximum then costs no request.
        AssetLoadRequest request;
        // CreateAsset runs with neither lock held, so a slow file does not block callers of
        // GetAsset.
        while (!stopping && PopRequest(request, index))
            StoreLoadedAsset(request, CreateAsset(request.type, request.name));
    }
    busy[index] = false;
}

bool ResourcesManager::PopRequest(AssetLoadRequest& request, int index)
{
    SemaphoreLock lock(queueLock);
    if (loadQueue.empty())
        return false;
    request = std::move(loadQueue.front());
    loadQueue.pop_front();
    // Busy before the queue lock is given back: whoever then finds the queue empty sees this thread busy.
    busy[index] = true;
    return true;
}

void ResourcesManager::StoreLoadedAsset(const AssetLoadRequest& request, Asset* asset)
{
    SemaphoreLock lock(assetLock);
    auto found = assets.find(request.name);
    // The result is kept only if the entry still holds the default. If a name is unloaded and
    // requested again during its first load, two requests exist: the first to finish replaces the
    // default, and the second is deleted below.
    if (asset && found != assets.end() && found->second.asset == defaults[request.type])
    {
        found->second.asset = asset;
        if (GraphicsManager* graphics = GraphicsManager::Get())
            graphics->AddTask(GraphicsTask{request.type, request.name});
        return;
    }
    // Unloaded or already replaced meanwhile: nobody can hold this one.
    delete asset;
}

void ResourcesManager::Update(float)
{
    SendLoadingEvents();
    WalkAssets(F9Triggered());
}

bool ResourcesManager::F9Triggered() const
{
    // The main thread runs this while the update thread reads input: it takes the key from the published set.
    InputManager* input = InputManager::Get();
    return input && input->ConsumeTriggeredKey(DebugKeys::ReloadAssets);
}

void ResourcesManager::SendLoadingEvents()
{
    // The queue is checked before the busy flags. In the other order a loader could take the last
    // request in between and be reported as finished.
    if (!loadingScreenWaiting || !loadingScreenWaiting() || !IsLoadQueueEmpty())
        return;
    GraphicsManager* graphics = GraphicsManager::Get();
    EventManager* events = EventManager::Get();
    if ((graphics && graphics->AreTasksPending()) || !events)
        return;
    for (int i = 0; i < LoaderCount; ++i)
    {
        if (busy[i])
            continue;
        char eventName[32];
        // The event name counts from 0 and the parameter from 1: loader 0 sends
        // "ThreadFinishLoading0" with threadNum 1. The events repeat on each Update while the
        // conditions hold.
        std::snprintf(eventName, sizeof eventName, "ThreadFinishLoading%d", i);
        EventParam threadNum;
        threadNum.kind = 0;
        threadNum.intValue = i + 1;
        events->SetParams(eventName, EventParams{{"threadNum", threadNum}});
        std::printf("%s event sent\n", eventName);
        events->Send(eventName);
    }
}

// Returns true after unloading an entry, at most one per call. Entries behind it are not visited
// in that call, so their countdowns pause.
bool ResourcesManager::WalkAssets(bool reloadAll)
{
    SemaphoreLock lock(assetLock);
    for (auto entry = assets.begin(); entry != assets.end(); ++entry)
    {
        if (entry->second.references == 0)
        {
            // The value before the decrement decides: an unreferenced asset with countdown 2 is
            // seen as 2, then 1, and is unloaded on the third visit at 0.
            const int countdown = entry->second.asset->unloadCountdown--;
            if (countdown <= 0)
            {
                // This erases the entry and makes the iterator invalid, so the walk has to end
                // here.
                UnloadAsset(entry);
                return true;
            }
        }
        if (HotReloadNeeded(entry->second, reloadAll))
            ReloadAsset(entry);
    }
    return false;
}

// Shaders are compared with their files on each visit, other types only when reloadAll is set.
bool ResourcesManager::HotReloadNeeded(const Entry& entry, bool reloadAll) const
{
    Asset* held = entry.asset;
    // An entry still waiting for its loader holds the shared default, which is never replaced.
    if (held->isDefault || (held->GetType() != ShaderAsset && !reloadAll))
        return false;
    // Ends the mark ReloadAsset put on the fresh asset, which therefore lasts until the next check
    // that gets this far.
    held->replaced = false;
    const long long now = held->CurrentFileTime();
    // A different time is enough, so an older file put back also reloads; a time of 0 never does.
    return now != 0 && now != held->GetFileTime();
}

void ResourcesManager::ReloadAsset(EntryMap::iterator entry)
{
    Asset* old = entry->second.asset;
    Asset* fresh = CreateAsset(old->GetType(), entry->first);
    if (!fresh)
        return;
    // The reference count stays in the entry, but the countdown belongs to the asset and must be
    // carried over, or a pending unload would lose its place.
    fresh->unloadCountdown = old->unloadCountdown;
    entry->second.asset = fresh;
    if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->AddTask(GraphicsTask{fresh->GetType(), entry->first});
    // Holders still point at the old asset: flag it and keep it until the entry goes.
    old->replaced = true;
    entry->second.retired.push_back(old);
    fresh->replaced = true;
}

void ResourcesManager::UnloadAsset(EntryMap::iterator entry)
{
    // Runs inside the walk, which already holds "Assets".
    DeleteEntryAssets(entry->second);
    assets.erase(entry);
}

// Leaves the entry with a null asset that WalkAssets would dereference, so callers must drop the
// entry straight afterwards.
void ResourcesManager::DeleteEntryAssets(Entry& entry)
{
    if (!entry.asset->isDefault)
        delete entry.asset;
    for (Asset* old : entry.retired)
        delete old;
    entry.asset = nullptr;
    entry.retired.clear();
}

// Needs assetLock held by the caller. No request is queued, so the entry keeps the default until
// it is unloaded, and further requests meanwhile just raise its count without another message.
Asset* ResourcesManager::HoldRefusedName(int type, const std::string& name)
{
    std::fprintf(stderr, "Refused asset file outside its asset folder: %s\n", name.c_str());
    Asset* fallback = defaults[type];
    assets[name] = Entry{fallback, 1, {}};   // held like any name, so releases and unloading work as usual
    fallback->unloadCountdown = Asset::UnloadFrames;
    return fallback;
}
