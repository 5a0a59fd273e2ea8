/*
 * Runs the life of game objects: they are made in a pool, queued, listed as live, initialised,
 * marked and finally terminated and freed. Creation and destruction calls only change the lists;
 * Update does the real work on them, a step at a time. The semaphore guards the pending queue and
 * the ids, while liveLock guards the live map and the delete list. Code that needs both takes the
 * semaphore first. Neither is held while an object's Init or Terminate runs, since those may call
 * back into the Factory.
 */
#include "objects/Factory.h"

#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/EditorLink.h"
#include "core/GameHooks.h"
#include "objects/LevelManager.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"
#include "physics/OBBShape.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

Factory* Factory::instance = nullptr;

Factory::Factory(bool editorMode) : editorMode(editorMode) { instance = this; }

// Frees the live objects without terminating them; Shutdown is the step that calls Terminate, and
// it leaves LiveObjects empty.
Factory::~Factory()
{
    Creators.clear();
    for (auto& entry : LiveObjects)
        FreeObject(entry.second);
    LiveObjects.clear();
    if (instance == this)
        instance = nullptr;
}

Factory* Factory::Get() { return instance; }

// The object is not queued here: the caller must do that, or it is never listed or initialised.
// The semaphore is released before returning, so the caller can take it itself.
GameObject* Factory::MakeObject(int sceneId)
{
    ObjectAllocator* pool = PoolOf<GameObject>();
    if (!pool)
        return nullptr;
    auto* object = new (pool->Allocate()) GameObject();
    lock.Wait(-1);
    object->Id = NextId++;
    lock.Release();
    object->SceneId = sceneId;
    return object;
}

GameObject* Factory::NewGameObject(int sceneId)
{
    GameObject* object = MakeObject(sceneId);
    if (!object)
        return nullptr;
    lock.Wait(-1);
    PendingObjects.push_back(object);
    QueuePending(std::prev(PendingObjects.end()));
    lock.Release();
    return object;
}

// The caller holds the semaphore and has already appended the objects. If an unlisted object was
// waiting, the marker stays on it, as the new ones come after it. With 1 and 2 listed, adding 3
// moves the marker to 3, and adding 4 leaves it there.
void Factory::QueuePending(std::list<GameObject*>::iterator first)
{
    if (firstUnlisted == PendingObjects.end())
        firstUnlisted = first;
}

void Factory::ForgetPending(GameObject* object)
{
    const auto found = std::find(PendingObjects.begin(), PendingObjects.end(), object);
    if (found == PendingObjects.end())
        return;
    // Moved on before the erase, which would otherwise leave the marker pointing at a removed
    // node.
    if (found == firstUnlisted)
        ++firstUnlisted;
    PendingObjects.erase(found);
}

void Factory::ClearPending()
{
    PendingObjects.clear();
    firstUnlisted = PendingObjects.end();
}

void Factory::FreeObject(GameObject* object) { ReturnToPool(object); }

void Factory::DestroyGameObject(GameObject* object)
{
    if (!object)
        return;
    lock.Wait(-1);
    {
        std::lock_guard<std::mutex> guard(liveLock);
        MarkLocked(object);
    }
    lock.Release();
}

// The caller holds both locks. The object leaves the pending queue, so a waiting Init never runs,
// and leaves the live map, so searches stop finding it at once.
void Factory::MarkLocked(GameObject* object)
{
    if (!object->MarkedForDestruction)
    {
        DeleteList.push_back(object);
        object->MarkedForDestruction = true;
        ForgetPending(object);
    }
    // Only a surviving parent drops the child. In the recursion the parent is already marked, so
    // the Children list being walked below is not changed. For A, B, C in a chain, destroying B
    // removes it from A, while B keeps C.
    if (GameObject* parent = object->Parent; parent && !parent->MarkedForDestruction)
    {
        auto& siblings = parent->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    for (GameObject* child : object->Children)
        MarkLocked(child);
    LiveObjects.erase(object->Id);
}

void Factory::DestroyAllGameObjects()
{
    lock.Wait(-1);
    {
        std::lock_guard<std::mutex> guard(liveLock);
        // Marked as well as listed, so that a later DestroyGameObject cannot list an object twice.
        auto take = [this](GameObject* object) {
            if (object->MarkedForDestruction)
                return;
            object->MarkedForDestruction = true;
            DeleteList.push_back(object);
        };
        for (auto& entry : LiveObjects)
            take(entry.second);
        // A listed object that still awaits its Init is in both collections; the mark keeps it
        // from being taken twice.
        for (GameObject* object : PendingObjects)
            take(object);
        LiveObjects.clear();
        ClearPending();
    }
    lock.Release();
}

void Factory::DestroySceneObjects(int sceneId)
{
    // Collected first, because MarkLocked erases from the live map and the pending list and would
    // upset a walk over them. It also marks descendants, so some collected objects may be marked
    // by the time their turn comes.
    std::vector<GameObject*> doomed;
    lock.Wait(-1);
    {
        std::lock_guard<std::mutex> guard(liveLock);
        for (auto& entry : LiveObjects)
            if (entry.second->SceneId == sceneId)
                doomed.push_back(entry.second);
        // Objects read since the last update are still pending and not listed yet: they belong to the
        // scene too. The listed ones were found above.
        for (auto it = firstUnlisted; it != PendingObjects.end(); ++it)
            if ((*it)->SceneId == sceneId)
                doomed.push_back(*it);
        for (GameObject* object : doomed)
            if (!object->MarkedForDestruction)
                MarkLocked(object);
    }
    lock.Release();
}

GameObject* Factory::FindGameObjectByName(const std::string& name)
{
    std::lock_guard<std::mutex> guard(liveLock);
    for (auto& entry : LiveObjects)
        if (entry.second->Name == name)
            return entry.second;
    return nullptr;
}

GameObject* Factory::FindGameObjectById(int id)
{
    std::lock_guard<std::mutex> guard(liveLock);
    const auto found = LiveObjects.find(id);
    return found == LiveObjects.end() ? nullptr : found->second;
}

bool Factory::HasPendingObjects()
{
    lock.Wait(-1);
    const bool pending = !PendingObjects.empty();
    lock.Release();
    return pending;
}

std::vector<GameObject*> Factory::LiveObjectsInIdOrder()
{
    std::lock_guard<std::mutex> guard(liveLock);
    std::vector<GameObject*> objects;
    objects.reserve(LiveObjects.size());
    for (auto& entry : LiveObjects)
        objects.push_back(entry.second);
    return objects;
}

Component* Factory::CreateComponent(const std::string& className)
{
    const auto found = Creators.find(className);
    return found == Creators.end() ? nullptr : found->second->Create();
}

bool Factory::AddComponentCreator(const std::string& className, ComponentCreator* creator)
{
    if (!creator || Creators.count(className) != 0)
        return false;
    Creators[className].reset(creator);
    return true;
}

// Unloading comes before deletion, so the objects of a dropped scene are freed in the same update
// and never reach the Init step.
void Factory::Update(float)
{
    UnloadOneScene();
    DeleteDestroyedObjects();
    InitNewObjects();
    InstantiateArchetypes();
}

void Factory::UnloadOneScene()
{
    LevelManager* levels = LevelManager::Get();
    if (!levels)
        return;
    // The pop checks under its own lock and skips a scene still being read: no lock is taken twice.
    SceneLoadRequest request;
    if (!levels->TryPopSceneToUnload(request))
        return;
    std::printf("UNLOADING SCENE: %s\n", request.file.c_str());
    DestroySceneObjects(request.id);
    levels->FinishSceneUnload();
}

void Factory::DeleteDestroyedObjects()
{
    std::list<GameObject*> doomed;
    {
        std::lock_guard<std::mutex> guard(liveLock);
        // Swapping the list out lets Terminate run without liveLock. Objects marked meanwhile go
        // into the fresh list and wait for the next deletion pass.
        doomed.swap(DeleteList);
    }
    for (GameObject* object : doomed)
    {
        object->Terminate();
        FreeObject(object);
    }
}

void Factory::InitNewObjects()
{
    // If the semaphore is not obtained, the queue is left as it is for a later update.
    if (!lock.Wait(0))
        return;
    if (PendingObjects.empty())
    {
        lock.Release();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(liveLock);
        // Lists every waiting object, not just this frame's batch, so an Init can find objects
        // whose own turn comes later. With 45 waiting, all 45 are listed now, and the Inits run as
        // 20, 20 and 5 over three updates.
        for (; firstUnlisted != PendingObjects.end(); ++firstUnlisted)
            LiveObjects[(*firstUnlisted)->Id] = *firstUnlisted;
    }
    const int firstId = PendingObjects.front()->Id;
    std::vector<GameObject*> batch;
    while (!PendingObjects.empty() && static_cast<int>(batch.size()) < InitsPerFrame)
    {
        batch.push_back(PendingObjects.front());
        PendingObjects.pop_front();
    }
    // Released before the Inits: a component that makes or destroys objects in its Init takes it again.
    lock.Release();
    // An earlier Init in the batch may mark a later object. Its memory is still valid here,
    // because freeing happens only in the deletion step, but it must not be started.
    for (GameObject* object : batch)
        if (!object->MarkedForDestruction)
            object->Init();
    const Engine* engine = Engine::Get();
    EditorLink* editor = engine ? engine->GetEditorLink() : nullptr;
    if (editorMode && editor)
    {
        editor->SendObjectList();
        editor->Select(firstId);
    }
}

void Factory::Shutdown()
{
    DeleteDestroyedObjects();
    std::vector<GameObject*> remaining;
    lock.Wait(-1);
    {
        std::lock_guard<std::mutex> guard(liveLock);
        for (auto& entry : LiveObjects)
            remaining.push_back(entry.second);
        // The listed pending objects are among the live ones already.
        for (auto it = firstUnlisted; it != PendingObjects.end(); ++it)
            remaining.push_back(*it);
        LiveObjects.clear();
        ClearPending();
    }
    lock.Release();
    // Terminated first, so that no system list keeps a pointer into a freed block.
    for (GameObject* object : remaining)
        object->Terminate();
    for (GameObject* object : remaining)
        FreeObject(object);
}

// The caller sets distance to the farthest hit it accepts. Starting at 100, a hit at 30 lowers it
// to 30, a box at 50 is then passed over, and one at 10 becomes the pick.
GameObject* Factory::PickGameObject(const float direction[3], const float origin[3], float* distance, float limit)
{
    const glm::vec3 d(direction[0], direction[1], direction[2]);
    const glm::vec3 o(origin[0], origin[1], origin[2]);
    GameObject* picked = nullptr;
    for (GameObject* object : LiveObjectsInIdOrder())
    {
        if (!GameHooks::Get().unpickableObject.empty() && object->Name == GameHooks::Get().unpickableObject)
            continue;
        // An object with a CollisionCmp is tested only by its shapes of type 1; its Transform is
        // not tried, even when no shape qualifies. The two ray tests take origin and direction in
        // opposite order.
        if (auto* collision = object->Get<CollisionCmp>())
        {
            glm::vec4 normal(0.0f);
            for (IShape* shape : collision->shapes)
                if (shape && shape->GetType() == 1 && RayOBBIntersect(*static_cast<OBBShape*>(shape), o, d, *distance, normal))
                    picked = object;
        }
        else if (auto* transform = object->Get<Transform>())
        {
            if (RayAABBIntersect(*transform, d, o, *distance, limit))
                picked = object;
        }
    }
    return picked;
}
