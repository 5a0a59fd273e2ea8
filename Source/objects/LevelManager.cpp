/*
 * Keeps the level list with its current and next level, and streams scenes through a load queue
 * and an unload queue. Queued loads signal a semaphore; ServeSceneLoad waits on it, takes a
 * request and reads the file, while unloads are popped by whoever destroys the objects. A level
 * change only sets nextLevel; Shutdown makes it current and Init reads it. Where locks nest, the
 * order is readLock, loadLock, unloadLock, and new code must keep it to avoid a deadlock. loadLock
 * also guards loadedScenes and the marks for the scene being read or unloaded.
 */
#include "objects/LevelManager.h"

#include "core/SemaphoreGuard.h"
#include "core/WindowManager.h"
#include "objects/Factory.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "objects/XMLSerializer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>

LevelManager* LevelManager::instance = nullptr;

namespace
{
using Held = SemaphoreGuard;
}

LevelManager::LevelManager(bool editorMode) : editorMode(editorMode)
{
    const std::string list = editorMode ? "..\\Assets\\Levels\\ListLevelsEditor.xml"
                                        : ".\\Assets\\Levels\\ListLevels.xml";
    XMLSerializer reader(NativePath(list), XMLSerializer::Start::TopLevel);
    ReadLevelList(reader);
    ChooseStartLevel();
    if (!currentLevel.load() && !reader.HasError())   // an unreadable list has had its message from the reader
        ShowMessageBox("No start level", "The level list " + list + " names no level that may start the game "
                                         "(a level with <initLevel value=\"true\"/>).",
                       MessageBoxIcon::Error);
    instance = this;
    // Closing the window quits the game through the level manager of the moment.
    WindowManager::SetCloseAction([] {
        if (LevelManager* levels = Get())
            levels->QuitLevel();
    });
}

LevelManager::~LevelManager()
{
    for (auto& [name, level] : levels)
        delete level;
    for (LevelInfo* level : replacedLevels)
        delete level;
    if (instance == this)
        instance = nullptr;
}

// Takes the first level in map order that has initLevel set. With none, both level pointers are
// null and the state is Quit, so the level-load loop ends at once.
void LevelManager::ChooseStartLevel()
{
    auto start = std::find_if(levels.begin(), levels.end(),
                              [](const auto& entry) { return entry.second && entry.second->initLevel; });
    LevelInfo* level = start == levels.end() ? nullptr : start->second;
    currentLevel = level;
    nextLevel = level;
    hasStartLevel = level != nullptr;
    state = level ? Running : Quit;
}

void LevelManager::ReadLevelList(Serializer& reader)
{
    std::string element;
    reader.GetElementName(element);
    if (element.empty())
        return;   // a missing or empty list: the reader has already said so
    do
    {
        auto* level = new LevelInfo;
        reader.GetNameAttribute(level->name);
        // Each sibling is one level. EnterChildren and Leave must stay paired, or the outer Next
        // would go on among the children. A level without children keeps the defaults of
        // LevelInfo.
        if (reader.EnterChildren())
        {
            do
            {
                reader.GetElementName(element);
                if (element == "file")
                    reader.ReadStringAttribute("name", level->file);
                else if (element == "type")
                    reader.ReadIntAttribute("value", level->type);
                else if (element == "initLevel")
                    reader.ReadBoolAttribute("value", level->initLevel);
            } while (reader.Next());
            reader.Leave();
        }
        AddLevel(level);
    } while (reader.Next());
}

void LevelManager::AddLevel(LevelInfo* level)
{
    if (!level)
        return;
    LevelInfo*& entry = levels[level->name];
    // A new name gives a null entry here. A displaced record is kept until the destructor, because
    // currentLevel or nextLevel may still point to it.
    if (entry && entry != level)
        replacedLevels.push_back(entry);
    entry = level;
}

void LevelManager::Init()
{
    LevelInfo* level = currentLevel;
    if (!level)
        return;
    std::printf("Loading level: %s\n", level->name.c_str());
    // Comes first, because it empties loadedScenes, which gets this level's entry below. It also
    // waits for a read in progress, so that read has set lateSceneObjects before the flag is
    // tested.
    ClearSceneWork();
    if (lateSceneObjects.exchange(false) && Factory::Get())
        Factory::Get()->DestroyAllGameObjects();   // a scene of the earlier level arrived after its objects were destroyed
    // For a level "Town" with a scene "Town.xml" of Id 7, the entry is recorded under 7 and the
    // objects are read into scene 7. Without such a scene the entry goes under 0 and the reader
    // gets -1.
    const int sceneId = LevelSceneId();
    {
        // Recorded before the read: the reader drops objects of a scene that is not loaded.
        Held load(loadLock);
        loadedScenes[sceneId] = level->name + ".xml";
    }
    // A level file that is also a scene is read into that scene, so streaming it out takes its objects with it.
    ReadLevelObjects(level, false, sceneId == 0 ? -1 : sceneId);
    state = Running;
}

void LevelManager::ClearSceneWork()
{
    Held reading(readLock);   // a scene still being read finishes first
    Held load(loadLock);
    Held unload(unloadLock);
    ++generation;
    loadRequests.clear();
    unloadRequests.clear();
    loadedScenes.clear();
}

int LevelManager::LevelSceneId() const
{
    // The current level must not be null here; Init has checked it.
    Scene* scene = SceneManager::Get() ? SceneManager::Get()->FindSceneByName(currentLevel.load()->name + ".xml") : nullptr;
    return scene ? scene->Id : 0;
}

void LevelManager::Shutdown()
{
    ++levelEnds;   // before the switch below, so the level-load thread cannot take the new level for the old
    std::printf("Freeing level\n");
    std::printf("Level was freed\n");
    ClearSceneWork();
    // A restart keeps the current level, so the next Init reads the same one again.
    if (state != Restart)
        currentLevel = nextLevel.load();
}

void LevelManager::NextLevel()
{
    LevelInfo* level = currentLevel;
    if (!level)
        return;
    // Moves on in map order; at the last level nothing changes.
    auto it = levels.find(level->name);
    if (it == levels.end() || ++it == levels.end())
        return;
    nextLevel = it->second;
}

bool LevelManager::GoToLevel(LevelInfo* level)
{
    if (!level)
        return false;
    auto it = levels.find(level->name);
    if (it == levels.end() || !it->second)
        return false;
    // Only the name is checked against the list, while the record passed in becomes the next
    // level, so it must stay alive as long as it is next or current.
    nextLevel = level;
    return true;
}

LevelInfo* LevelManager::GetLevel(const std::string& name) const
{
    auto it = levels.find(name);
    return it == levels.end() ? nullptr : it->second;
}

void LevelManager::QuitLevel()
{
    state = Quit;
    // The thread may be blocked in its wait. The state is set before the signal, so it finds Quit
    // when it wakes.
    WakeLevelLoadThread();
}

void LevelManager::RestartLevel()
{
    ForgetLoadedScenes();
    int running = Running;
    state.compare_exchange_strong(running, Restart);   // a quit asked for in the same frame wins
}

bool LevelManager::IsLevelRunning() const
{
    // A requested change counts as not running at once, since the two pointers differ until
    // Shutdown copies next into current.
    return currentLevel.load() == nextLevel.load() && state.load() >= Running;
}

std::string LevelManager::LevelsFolder() const
{
    return editorMode ? "..\\Assets\\Levels\\" : ".\\Assets\\Levels\\";
}

bool LevelManager::IsSafeLevelFileName(const std::string& file)
{
    // "Town.xml" passes; "sub/Town.xml", "C:Town.xml" and "a..b.xml" are refused.
    return !file.empty() && file.find("..") == std::string::npos &&
           file.find_first_of("/\\:") == std::string::npos;
}

void LevelManager::LoadLevelFile(LevelInfo* level, bool fullPath)
{
    ReadLevelObjects(level, fullPath, -1);
}

void LevelManager::ReadLevelObjects(LevelInfo* level, bool fullPath, int sceneId)
{
    if (!level)
        return;
    // A full path is used as given, without the name check or the folder prefix.
    if (!fullPath && !IsSafeLevelFileName(level->file))
    {
        std::fprintf(stderr, "Refused level file outside the levels folder: %s\n", level->file.c_str());
        return;
    }
    XMLSerializer reader(NativePath(fullPath ? level->file : LevelsFolder() + level->file));
    if (Factory::Get())
        Factory::Get()->ReadGameObjects(reader, sceneId, nullptr);
}

// Takes no lock, like the next two helpers: the caller must hold the one that guards the list.
bool LevelManager::Queued(const std::list<QueuedScene>& requests, int id)
{
    return std::any_of(requests.begin(), requests.end(),
                       [id](const QueuedScene& queued) { return queued.request.id == id; });
}

bool LevelManager::Cancel(std::list<QueuedScene>& requests, int id)
{
    const std::size_t before = requests.size();
    requests.remove_if([id](const QueuedScene& queued) { return queued.request.id == id; });
    return requests.size() != before;
}

void LevelManager::DropStaleRequests(std::list<QueuedScene>& requests) const
{
    // A request stamped 4 is dropped once the generation is 5, because it was queued before the
    // scene work was last cleared.
    requests.remove_if([this](const QueuedScene& queued) { return queued.generation != generation; });
}

void LevelManager::QueueSceneLoad(SceneLoadRequest request)
{
    bool queued = false;
    {
        Held load(loadLock);
        {
            // Coming back into a scene whose unload is still queued keeps it: it is still loaded.
            Held unload(unloadLock);
            Cancel(unloadRequests, request.id);
        }
        // A scene still being read is already in loadedScenes, so asking for it again queues
        // nothing.
        if (!loadedScenes.count(request.id) && !Queued(loadRequests, request.id))
        {
            loadRequests.push_back({std::move(request), generation});
            queued = true;
        }
    }
    // Signalled after loadLock is given up, so the woken thread does not run straight into it.
    if (queued)
        sceneQueued.Release();
}

void LevelManager::QueueSceneUnload(SceneLoadRequest request)
{
    Held load(loadLock);
    // A load not yet taken by the level-load thread has brought nothing in: dropping it is the unload.
    if (Cancel(loadRequests, request.id) && !loadedScenes.count(request.id))
        return;
    Held unload(unloadLock);
    // Repeated requests for one scene stay a single unload.
    if (!Queued(unloadRequests, request.id))
        unloadRequests.push_back({std::move(request), generation});
}

bool LevelManager::PopLoad(SceneLoadRequest& request, bool forReading)
{
    Held load(loadLock);
    DropStaleRequests(loadRequests);
    // A scene whose unload is under way waits: its new objects must not meet the old ones' destruction.
    auto it = std::find_if(loadRequests.begin(), loadRequests.end(),
                           [this](const QueuedScene& queued) { return queued.request.id != unloadingSceneId; });
    // With scenes 7 and 9 queued and 7 being unloaded, 9 is taken and 7 stays. The signal spent on
    // a held-back scene is given again by FinishSceneUnload.
    if (it == loadRequests.end())
        return false;
    request = it->request;
    loadRequests.erase(it);
    // Recorded under the same lock that removed the request, so others holding loadLock see the
    // scene either queued or loaded, with no gap between.
    loadedScenes[request.id] = request.file;
    if (forReading)
    {
        // Keeps TryPopSceneToUnload away from this scene until FinishReading clears the mark.
        readingScene = true;
        readingSceneId = request.id;
    }
    return true;
}

SceneLoadRequest LevelManager::PopSceneToLoad()
{
    SceneLoadRequest request;
    // No FinishReading follows this call, so the reading mark must stay unset. An empty queue
    // gives a default request.
    PopLoad(request, false);
    return request;
}

SceneLoadRequest LevelManager::PopSceneToUnload()
{
    Held load(loadLock);
    Held unload(unloadLock);
    DropStaleRequests(unloadRequests);
    if (unloadRequests.empty())
        return {};
    // Takes the front request without checking for a read and without setting unloadingSceneId, so
    // no FinishSceneUnload is due afterwards.
    SceneLoadRequest request = unloadRequests.front().request;
    unloadRequests.pop_front();
    loadedScenes.erase(request.id);
    return request;
}

bool LevelManager::TryPopSceneToUnload(SceneLoadRequest& request)
{
    Held load(loadLock);
    Held unload(unloadLock);
    DropStaleRequests(unloadRequests);
    // A scene still being read would get its objects after the unload: it waits for the read to end.
    auto it = std::find_if(unloadRequests.begin(), unloadRequests.end(), [this](const QueuedScene& queued) {
        return !readingScene || queued.request.id != readingSceneId;
    });
    if (it == unloadRequests.end())
        return false;
    request = it->request;
    unloadRequests.erase(it);
    loadedScenes.erase(request.id);
    // PopLoad now holds back loads of this scene until the caller reports the end with
    // FinishSceneUnload. There is room for one id, so each unload must be finished before the next
    // is taken.
    unloadingSceneId = request.id;
    return true;
}

void LevelManager::FinishSceneUnload()
{
    {
        Held load(loadLock);
        unloadingSceneId = NoScene;
    }
    sceneQueued.Release();   // a load held back meanwhile can go now
}

std::size_t LevelManager::LoadRequestCount()
{
    Held load(loadLock);
    return loadRequests.size();
}

std::size_t LevelManager::UnloadRequestCount()
{
    Held unload(unloadLock);
    return unloadRequests.size();
}

std::map<int, std::string> LevelManager::GetLoadedScenes()
{
    Held load(loadLock);
    // A copy made under the lock, so the caller can walk it while streaming goes on.
    return loadedScenes;
}

bool LevelManager::IsSceneLoaded(int id)
{
    Held load(loadLock);
    return loadedScenes.count(id) != 0;
}

std::vector<SceneLoadRequest> LevelManager::GetQueuedLoads()
{
    Held load(loadLock);
    std::vector<SceneLoadRequest> requests;
    for (const QueuedScene& queued : loadRequests)
        requests.push_back(queued.request);
    return requests;
}

bool LevelManager::IsStreaming()
{
    Held load(loadLock);
    Held unload(unloadLock);
    // Both locks are held so the answer describes one moment. An unload that has already been
    // taken no longer counts.
    return readingScene || !loadRequests.empty() || !unloadRequests.empty();
}

void LevelManager::ForgetLoadedScenes()
{
    Held load(loadLock);
    // Clears only the record; the queues and the objects stay as they are.
    loadedScenes.clear();
}

void LevelManager::RunLevelLoadThread()
{
    while (state != Quit)
        ServeSceneLoad(-1);
}

bool LevelManager::ServeSceneLoad(int waitMs)
{
    if (!sceneQueued.Wait(waitMs) || state == Quit)
        return false;
    // Held to the end of the function, so ClearSceneWork cannot finish while a scene is being read
    // or its late flag is still to be set.
    Held reading(readLock);
    // Shutdown raises the count before it waits for readLock. If it is 3 here and 4 after the
    // read, the level ended meanwhile, even if the pointers match again.
    const unsigned endsBefore = levelEnds;
    SceneLoadRequest request;
    if (!PopLoad(request, true))
        return false;
    // A request for another kind of file reads nothing, yet its scene stays recorded as loaded.
    if (request.file.find(".xml") != std::string::npos)
        ReadSceneFile(request);
    FinishReading();
    // Objects handed over once the level's end was asked for may miss the end-of-level sweep.
    if (!IsLevelRunning() || levelEnds != endsBefore)
        lateSceneObjects = true;
    return true;
}

void LevelManager::ReadSceneFile(const SceneLoadRequest& request)
{
    // Runs on the thread that serves the load, with readLock held, before the file is opened.
    if (sceneReadHook)
        sceneReadHook(request);
    XMLSerializer reader(NativePath(LevelsFolder() + request.file));
    if (Factory::Get())
        Factory::Get()->ReadGameObjects(reader, request.id, nullptr);
}

void LevelManager::FinishReading()
{
    Held load(loadLock);
    // readingSceneId keeps its old value, so it means something only while this flag is set.
    readingScene = false;
}

void LevelManager::WakeLevelLoadThread()
{
    sceneQueued.Release();
}

void LevelManager::SetSceneReadHook(std::function<void(const SceneLoadRequest&)> hook)
{
    // Stored without a lock, so set the hook before scene loads are being served.
    sceneReadHook = std::move(hook);
}
