#include "objects/Factory.h"

#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Serializer.h"

#include <cstdio>

Factory* FACTORY = nullptr;

Factory::Factory()
{
    FACTORY = this;
}

Factory::~Factory()
{
    DestroyAllGameObjects();
    FACTORY = nullptr;
}

void Factory::Update(float)
{
    SceneLoadRequest request;
    if (LEVELMANAGER && LEVELMANAGER->TryPopSceneToUnload(request))
    {
        std::printf("UNLOADING SCENE: %s\n", request.file.c_str());
        DestroySceneObjects(request.id);
    }
    lock.Wait(-1);
    for (GameObject* object : PendingObjects)
        LiveObjects[object->Id] = object;
    PendingObjects.clear();
    lock.Release();
}

GameObject* Factory::NewGameObject(int sceneId)
{
    GameObject* object = new GameObject;
    object->SceneId = sceneId;
    Queue(object);
    return object;
}

void Factory::Queue(GameObject* object)
{
    lock.Wait(-1);
    object->Id = NextId++;
    PendingObjects.push_back(object);
    lock.Release();
}

void Factory::DestroyAllGameObjects()
{
    lock.Wait(-1);
    for (GameObject* object : PendingObjects)
        delete object;
    PendingObjects.clear();
    lock.Release();
    for (auto& [id, object] : LiveObjects)
        delete object;
    LiveObjects.clear();
}

void Factory::DestroySceneObjects(int sceneId)
{
    for (auto it = LiveObjects.begin(); it != LiveObjects.end();)
    {
        if (it->second->SceneId != sceneId)
        {
            ++it;
            continue;
        }
        delete it->second;
        it = LiveObjects.erase(it);
    }
    lock.Wait(-1);
    PendingObjects.remove_if([sceneId](GameObject* object) {
        if (object->SceneId != sceneId)
            return false;
        delete object;
        return true;
    });
    lock.Release();
}

GameObject* Factory::FindGameObjectByName(const std::string& name)
{
    for (auto& [id, object] : LiveObjects)
        if (object->Name == name)
            return object;
    return nullptr;
}

void Factory::ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent)
{
    std::string element;
    do
    {
        reader.GetElementName(element);
        if (element != "GameObject")
            continue;
        // Filled in before it is queued: another thread may take it from the pending list at once.
        GameObject* object = new GameObject;
        object->SceneId = sceneId;
        reader.GetNameAttribute(object->Name);
        object->Parent = parent;
        Queue(object);
    } while (reader.Next());
}
