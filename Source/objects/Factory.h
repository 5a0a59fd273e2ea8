#pragma once

#include "core/ISystem.h"

#include <map>
#include <string>

class Component;
class ComponentCreator;

/// Owns every game object and the creators that make components by class name.
class Factory : public ISystem
{
public:
    Factory();
    ~Factory() override;
    /// The one factory, or null.
    static Factory* Get();

    void Update(float) override {}
    std::string GetName() const override { return "Factory"; }

    /// Registers the creator under the name unless the name is taken; false when refused (the caller keeps it).
    bool AddComponentCreator(const std::string& name, ComponentCreator* creator);
    /// A new component of the named class, or null when no creator has that name.
    Component* CreateComponent(const std::string& name);

private:
    std::map<std::string, ComponentCreator*> Creators;
};
