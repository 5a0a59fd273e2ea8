#pragma once

#include <string>

class GameObject;
class Serializer;
class Deserializer;

/// Base of every component: a unit of data and behaviour owned by one game object.
class Component
{
public:
    virtual ~Component() = default;
    /// Joins the component's system; runs once when the owner is initialised.
    virtual void Init() = 0;
    /// Undoes Init; harmless when Init never ran.
    virtual void Terminate() = 0;
    /// Gives the component back to its class's pool.
    virtual void Destroy() = 0;
    /// Per-frame work, called by the component's system.
    virtual void Update(float dt) = 0;
    /// Reads the fields from the reader standing on the component's element.
    virtual void Deserialize(Serializer& reader) = 0;
    /// Writes the component's element and fields.
    virtual void Serialize(Deserializer& writer) = 0;
    /// A default instance of the same class from the general heap.
    virtual Component* NewInstance() = 0;
    /// The class name, which is the component's key in its object.
    virtual const char* GetTypeName() = 0;
    /// The text form for the editor link.
    virtual std::string GetEditorText() { return std::string(); }
    /// Applies an editor text; ignored by default.
    virtual void SetEditorText(std::string) {}

    GameObject* owner = nullptr;
};
