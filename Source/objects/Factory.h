#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"

#include <list>
#include <map>
#include <string>

class GameObject;
class Serializer;

/// Owns every game object: reads them from object files, keeps them by id, destroys them.
class Factory : public ISystem
{
public:
    Factory();
    ~Factory() override;

    /// Takes apart at most one unloaded scene, then lets pending objects join the level.
    void Update(float dt) override;
    std::string GetName() const override { return "Factory"; }

    /// A new object of that scene, queued for the next update.
    GameObject* NewGameObject(int sceneId);
    /// Destroys every live and pending object.
    void DestroyAllGameObjects();
    /// Destroys the objects of one scene, live or still pending.
    void DestroySceneObjects(int sceneId);
    /// The first live object of that name, in id order; null when none.
    GameObject* FindGameObjectByName(const std::string& name);
    /// Reads the "GameObject" elements of the reader's level into objects of that scene.
    void ReadGameObjects(Serializer& reader, int sceneId, GameObject* parent);

    std::map<int, GameObject*> LiveObjects;

private:
    void Queue(GameObject* object);

    std::list<GameObject*> PendingObjects;
    Semaphore lock{"ToAddAndInit", 1, 1};
    int NextId = 1;
};

extern Factory* FACTORY;
