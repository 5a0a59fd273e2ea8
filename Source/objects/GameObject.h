#pragma once

#include <list>
#include <map>
#include <string>

class Component;
class Deserializer;

/// A named object of the world carrying at most one component per class name.
class GameObject
{
public:
    virtual ~GameObject();

    /// Registers the component under the name if the name is free, and becomes its owner.
    void AddComponent(const std::string& name, Component* component);
    /// The component registered under the name, or null.
    Component* has(const std::string& name) const;
    const std::string& GetName() const { return Name; }
    /// Initialises "Transform" first, then the other components in name order.
    void Init();
    /// Terminates every component in name order.
    void Terminate();

    GameObject* Parent = nullptr;
    std::list<GameObject*> Children;
    bool MarkedForDestruction = false;
    std::map<std::string, Component*> Components;
    int Id = 0;
    int SceneId = -1;
    std::string Name;
    bool ForceDraw = false;
    bool NeedSpace = true;
};
