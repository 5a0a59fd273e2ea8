#pragma once

#include "core/ISystem.h"

#include <map>
#include <string>

class GameObject;
class Serializer;

/// Makes, initialises and frees the game objects. Stand-in until its owner's version lands: it only keeps the live objects it is given.
class Factory : public ISystem
{
public:
    Factory();
    ~Factory() override;

    void Update(float) override {}
    std::string GetName() const override { return "Factory"; }

    /// Every live and pending object goes onto the delete list.
    void DestroyAllGameObjects() {}
    /// The first live object with exactly that name, or null.
    GameObject* FindGameObjectByName(const std::string& name);
    /// Reads the objects of an object file into a scene, under a parent (null at top level).
    void ReadGameObjects(Serializer& serializer, int sceneId, GameObject* parent);
    /// Saves the level through the save-file dialog (editor mode).
    void SaveLevelAs() {}

    /// Every live object by id.
    std::map<int, GameObject*> LiveObjects;
};

/// The process-wide Factory, null outside the Engine's lifetime.
extern Factory* gFactory;
