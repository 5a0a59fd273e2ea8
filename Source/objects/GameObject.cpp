/*
 * Holds an object's components by name and passes initialising, ending and writing on to them. Two
 * caches, the fixed per-frame lookups and the renderable list, are stamped with the map's change
 * count and rebuilt on the next request once the count differs. Init runs the components before it
 * adds a default space, so a space that one of them brings along is kept.
 */
#include "objects/GameObject.h"

#include "core/GameHooks.h"
#include "objects/LevelManager.h"
#include "objects/Component.h"
#include "objects/Deserializer.h"
#include "objects/Factory.h"

GameObject::~GameObject()
{
    for (auto& entry : Components)
        if (entry.second)
            entry.second->Destroy();
    Components.clear();
    Name.clear();
    Children.clear();
}

bool GameObject::AddComponent(const std::string& name, Component* component)
{
    // A null component still takes the name, and later adds under it are refused. A refused add
    // raises the change count as well, which costs one cache rebuild but leaves the answers right.
    if (!Components.try_emplace(name, component).second)
        return false;
    if (component)
        component->owner = this;
    return true;
}

Component* GameObject::has(const std::string& name) const
{
    const auto found = Components.find(name);
    return found == Components.end() ? nullptr : found->second;
}

Component* GameObject::hasEachFrame(FrameLookup which) const
{
    // The order must match FrameLookup, whose values index both this table and frameLookups.
    static const std::string names[] = {"Transform", "CollisionCmp", "Space", "PhysicsCmp"};
    // The stamp starts at the largest value and the count at 0, so the first call does the lookup.
    // Absent components are kept as null and not searched for again.
    if (lookupsAtChanges != Components.Changes())
    {
        for (int i = 0; i < static_cast<int>(FrameLookup::Count); ++i)
            frameLookups[i] = has(names[i]);
        lookupsAtChanges = Components.Changes();
    }
    return frameLookups[static_cast<int>(which)];
}

const std::vector<Component*>& GameObject::RenderableComponents() const
{
    if (renderablesAtChanges != Components.Changes())
    {
        renderables.clear();
        for (const auto& entry : Components)
            if (entry.second && entry.first.find("Renderable") != std::string::npos)
                renderables.push_back(entry.second);
        renderablesAtChanges = Components.Changes();
    }
    return renderables;
}

void GameObject::Init()
{
    ForceDraw = false;
    // In map order "CollisionCmp" would come before "Transform", so the transform has to be taken
    // out of the walk and run first.
    if (Component* transform = has("Transform"))
        transform->Init();
    // A std::map keeps its iterators when entries are added, so a component that an Init adds
    // after the current name is reached by this same walk.
    for (auto it = Components.begin(); it != Components.end(); ++it)
        if (it->second && it->first != "Transform")
            it->second->Init();
    AddDefaultSpace();
}

void GameObject::AddDefaultSpace()
{
    // A null entry under "Space" counts as absent and is filled below.
    if (has("Space") || !NeedSpace)
        return;
    LevelManager* levels = LevelManager::Get();
    const std::string& withoutSpaces = GameHooks::Get().levelWithoutSpaces;
    // The level named by the hooks gets no default spaces; an empty name switches this exception
    // off.
    if (levels && levels->GetCurrentLevel() && !withoutSpaces.empty() && levels->GetCurrentLevel()->name == withoutSpaces)
        return;
    Factory* factory = Factory::Get();
    Component* space = factory ? factory->CreateComponent("Space") : nullptr;
    if (!space)
        return;
    Components["Space"] = space;
    space->owner = this;
    // The walk in Init is already over, so nothing else would initialise the new space.
    space->Init();
}

void GameObject::Terminate()
{
    for (auto& entry : Components)
        if (entry.second)
            entry.second->Terminate();
}

void GameObject::Serialize(Deserializer& writer)
{
    writer.BeginElement("GameObject");
    writer.WriteStringAttribute("name", Name);
    writer.BeginElement("NeedSpace");
    writer.WriteBoolAttribute("bool", NeedSpace);
    writer.EndElement();
    // Children nest inside this element, ahead of the object's own components.
    for (GameObject* child : Children)
        child->Serialize(writer);
    for (auto& entry : Components)
        if (entry.second)
            entry.second->Serialize(writer);
    writer.EndElement();
}
