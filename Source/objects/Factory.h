#pragma once

#include "core/ISystem.h"

#include <map>
#include <string>
#include <vector>

class ComponentCreator;
class GameObject;

/// Owns the game objects and the component creator registry.
class Factory : public ISystem
{
public:
    Factory();
    ~Factory() override;
    void Update(float) override {}
    std::string GetName() const override { return "Factory"; }

    /// Registers the creator unless the name is taken; false when refused (the caller keeps it).
    bool AddComponentCreator(const std::string& name, ComponentCreator* creator);
    /// The first object with that exact name, or null.
    GameObject* FindGameObjectByName(const std::string& name);

    static Factory* instance;

    std::map<std::string, ComponentCreator*> creators;
    std::vector<GameObject*> objects;
};
