#pragma once

#include <map>
#include <string>

class Component;

/// A named object that carries at most one component per class, keyed by class name.
class GameObject
{
public:
    virtual ~GameObject();
    /// Registers the component under the name and becomes its owner, unless the name is taken.
    void AddComponent(const std::string& name, Component* component);
    /// The component registered under the name, or null.
    Component* has(const std::string& name) const;
    /// The object's name.
    const std::string& GetName() const { return Name; }

    std::map<std::string, Component*> Components;
    std::string Name;
};
