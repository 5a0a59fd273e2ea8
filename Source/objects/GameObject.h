#pragma once

#include "objects/Component.h"

#include <map>
#include <string>
#include <vector>

class Deserializer;

/// A named, pooled object of the world that carries at most one component per class name.
/// Made, initialised and deleted only by the Factory.
class GameObject
{
public:
    GameObject() = default;
    /// Destroys every component (in map order), then empties the map, the name and the children.
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Registers the component under the name unless one is there; false when refused (the caller keeps it).
    bool AddComponent(const std::string& name, Component* component);
    /// The component registered under the name, or null.
    Component* has(const std::string& name) const;
    /// The component of class T (registered under T::TypeName), or null when the object has none of
    /// that class: the typed form of has(name) followed by a cast.
    template <class T>
    T* Get() const
    {
        return dynamic_cast<T*>(has(T::TypeName));
    }
    /// The object's name.
    const std::string& GetName() const { return Name; }

    /// Initialises the "Transform" first, then the others in name order, then gives the object a "Space".
    void Init();
    /// Terminates every component in map order; children are not touched.
    void Terminate();
    /// Writes the object with its children and components.
    void Serialize(Deserializer& writer);

    GameObject* Parent = nullptr;
    std::vector<GameObject*> Children;
    bool MarkedForDestruction = false;
    std::map<std::string, Component*> Components;
    int Id = 0;
    int SceneId = -1;
    std::string Name;
    bool ForceDraw = false;
    bool NeedSpace = true;

private:
    void AddDefaultSpace();
};
