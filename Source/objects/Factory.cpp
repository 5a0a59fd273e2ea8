#include "objects/Factory.h"

#include "objects/ComponentCreator.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"

Factory* Factory::instance = nullptr;

Factory::Factory()
{
    instance = this;
}

Factory::~Factory()
{
    Shutdown();
    for (auto& entry : creators)
        delete entry.second;
    if (instance == this)
        instance = nullptr;
}

void Factory::Update(float)
{
    for (GameObject* object : deleteList)
    {
        object->Terminate();
        delete object;
    }
    deleteList.clear();
    for (GameObject* object : pendingObjects)
        liveObjects[object->Id] = object;
    std::list<GameObject*> toInit;
    toInit.swap(pendingObjects);
    for (GameObject* object : toInit)
        object->Init();
}

void Factory::Shutdown()
{
    std::list<GameObject*> all(pendingObjects);
    for (auto& entry : liveObjects)
        all.push_back(entry.second);
    for (GameObject* object : all)
        DestroyGameObject(object);
    for (GameObject* object : deleteList)
    {
        object->Terminate();
        delete object;
    }
    deleteList.clear();
    liveObjects.clear();
    pendingObjects.clear();
}

GameObject* Factory::NewGameObject(int sceneId)
{
    GameObject* object = new GameObject();
    object->Id = nextId++;
    object->SceneId = sceneId;
    pendingObjects.push_back(object);
    return object;
}

void Factory::DestroyGameObject(GameObject* object)
{
    if (!object || object->MarkedForDestruction)
        return;
    object->MarkedForDestruction = true;
    deleteList.push_back(object);
    pendingObjects.remove(object);
    liveObjects.erase(object->Id);
    for (GameObject* child : object->Children)
        DestroyGameObject(child);
}

GameObject* Factory::FindGameObjectByName(const std::string& name) const
{
    for (auto& entry : liveObjects)
        if (entry.second->Name == name)
            return entry.second;
    return nullptr;
}

Component* Factory::CreateComponent(const std::string& className)
{
    auto found = creators.find(className);
    return found == creators.end() ? nullptr : found->second->Create();
}

void Factory::AddComponentCreator(const std::string& className, ComponentCreator* creator)
{
    if (creators.count(className) == 0)
        creators[className] = creator;
    else
        delete creator;
}

void Factory::ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent)
{
    do
    {
        std::string element;
        reader.GetElementName(element);
        if (element != "GameObject")
            continue;
        GameObject* object = NewGameObject(sceneId);
        reader.GetNameAttribute(object->Name);
        object->Parent = parent;
        ReadGameObjectBody(object, reader);
        if (parent)
        {
            parent->Children.push_back(object);
            return;
        }
    } while (reader.Next());
}

void Factory::ReadGameObjectBody(GameObject* object, Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string element;
        reader.GetElementName(element);
        if (element == "GameObject")
            ReadGameObjects(reader, object->SceneId, object);
        else if (element == "NeedSpace")
            reader.ReadBool(object->NeedSpace);
        else if (Component* component = CreateComponent(element))
        {
            component->Deserialize(reader);
            if (object->has(element))
                component->Destroy();
            else
                object->AddComponent(element, component);
        }
    } while (reader.Next());
    reader.Leave();
}
