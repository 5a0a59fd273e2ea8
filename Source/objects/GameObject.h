#pragma once

#include "objects/Component.h"

#include <map>
#include <string>

/// A named object carrying at most one component per class name.
class GameObject
{
public:
    virtual ~GameObject() = default;
    /// Registers the component under the name unless one is there already.
    void AddComponent(const std::string& name, Component* component)
    {
        if (Components.count(name))
            return;
        Components[name] = component;
        component->SetOwner(this);
    }
    /// The component registered under the name, or null.
    Component* has(const std::string& name) const
    {
        auto it = Components.find(name);
        return it == Components.end() ? nullptr : it->second;
    }
    const std::string& GetName() const { return Name; }

    std::map<std::string, Component*> Components;
    int Id = 0;
    std::string Name;
    bool ForceDraw = false;
    GameObject* Parent = nullptr;
    bool NeedSpace = true;
};
