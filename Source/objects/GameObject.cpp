#include "objects/GameObject.h"

#include "objects/Component.h"
#include "objects/Factory.h"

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

void GameObject::Init()
{
    ForceDraw = false;
    if (Component* transform = has("Transform"))
        transform->Init();
    // Map iterators survive insertion, so a component added during the walk is reached when it sorts later.
    for (auto it = Components.begin(); it != Components.end(); ++it)
        if (it->first != "Transform")
            it->second->Init();
    if (!has("Space") && NeedSpace && Factory::Get())
        if (Component* space = Factory::Get()->CreateComponent("Space"))
        {
            AddComponent("Space", space);
            space->Init();
        }
}

void GameObject::Terminate()
{
    for (auto& entry : Components)
        entry.second->Terminate();
}
