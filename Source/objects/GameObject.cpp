#include "objects/GameObject.h"

#include "objects/Component.h"

GameObject::~GameObject()
{
    for (auto& entry : Components)
        entry.second->Destroy();
    Components.clear();
}

void GameObject::AddComponent(const std::string& name, Component* component)
{
    if (Components.count(name) != 0)
        return;
    Components[name] = component;
    component->owner = this;
}

Component* GameObject::has(const std::string& name) const
{
    auto found = Components.find(name);
    return found == Components.end() ? nullptr : found->second;
}
