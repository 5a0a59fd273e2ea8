#pragma once

#include "core/ISystem.h"

#include <list>
#include <map>
#include <string>

class GameObject;
class Component;
class ComponentCreator;
class Serializer;

/// Owns every game object and the component creators.
class Factory : public ISystem
{
public:
    Factory();
    ~Factory() override;
    static Factory* Get() { return instance; }

    /// Initialises the objects made since the last update and deletes the destroyed ones.
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() const override { return "Factory"; }

    /// A new object, queued for initialisation at the next update.
    GameObject* NewGameObject(int sceneId);
    /// Marks the object and its children; they are deleted at the next update.
    void DestroyGameObject(GameObject* object);
    /// The live object with exactly that name and the lowest id, or null.
    GameObject* FindGameObjectByName(const std::string& name) const;
    /// A new component of the named class, or null when no creator has that name.
    Component* CreateComponent(const std::string& className);
    /// Reads the "GameObject" elements from the reader's current level (one child when parent is set).
    void ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent);
    /// Registers the creator under the name unless the name is taken.
    void AddComponentCreator(const std::string& className, ComponentCreator* creator);

private:
    void ReadGameObjectBody(GameObject* object, Serializer& reader);

    static Factory* instance;
    std::map<int, GameObject*> liveObjects;
    std::list<GameObject*> pendingObjects;
    std::list<GameObject*> deleteList;
    std::map<std::string, ComponentCreator*> creators;
    int nextId = 1;
};
