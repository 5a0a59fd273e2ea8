#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Deserializer;

/// The component map of an object: a std::map that counts its changes, so that a lookup made every
/// frame can be kept until the map changes. Entries change only through these members.
class ComponentMap : public std::map<std::string, Component*>
{
    using Base = std::map<std::string, Component*>;

public:
    using Base::Base;
    Component*& operator[](const std::string& name)
    {
        ++changes;
        return Base::operator[](name);
    }
    template <class... Args>
    auto insert(Args&&... args)
    {
        ++changes;
        return Base::insert(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto emplace(Args&&... args)
    {
        ++changes;
        return Base::emplace(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto try_emplace(Args&&... args)
    {
        ++changes;
        return Base::try_emplace(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto insert_or_assign(Args&&... args)
    {
        ++changes;
        return Base::insert_or_assign(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto erase(Args&&... args)
    {
        ++changes;
        return Base::erase(std::forward<Args>(args)...);
    }
    void clear()
    {
        ++changes;
        Base::clear();
    }
    /// How many times the entries may have changed.
    std::uint32_t Changes() const { return changes; }

private:
    std::uint32_t changes = 0;
};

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

    /// The components that the transform pass looks up for every object every frame.
    enum class FrameLookup { Transform, CollisionCmp, Space, PhysicsCmp, Count };
    /// has(name) for one of them, looked up again only after the component map has changed. The answer
    /// is kept in the object: for the frame's two threads, not for threads that run beside them.
    Component* hasEachFrame(FrameLookup which) const;
    /// The components whose map key contains "Renderable", in map order, listed again only after the
    /// component map has changed (the spot lights' octree walks ask for them every frame, main thread).
    const std::vector<Component*>& RenderableComponents() const;

    /// Initialises the "Transform" first, then the others in name order, then gives the object a "Space".
    void Init();
    /// Terminates every component in map order; children are not touched.
    void Terminate();
    /// Writes the object with its children and components.
    void Serialize(Deserializer& writer);

    GameObject* Parent = nullptr;
    std::vector<GameObject*> Children;
    bool MarkedForDestruction = false;
    ComponentMap Components;
    int Id = 0;
    int SceneId = -1;
    std::string Name;
    bool ForceDraw = false;
    bool NeedSpace = true;
    /// The serial of the last spot-light walk that took this object's renderables (Light::walkSerial).
    std::uint32_t shadowWalkSerial = 0;

private:
    void AddDefaultSpace();

    mutable std::uint32_t lookupsAtChanges = ~0u;
    mutable Component* frameLookups[static_cast<int>(FrameLookup::Count)] = {};
    mutable std::uint32_t renderablesAtChanges = ~0u;
    mutable std::vector<Component*> renderables;
};
