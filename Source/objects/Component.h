#pragma once

#include <string>

class GameObject;
class Serializer;
class Deserializer;

/// Base of every component: one unit of data and behaviour owned by one game object.
class Component
{
public:
    virtual ~Component() = default;
    /// Joins the component's system and finds siblings; runs once on the main thread.
    virtual void Init() = 0;
    /// Undoes Init; harmless when Init never ran.
    virtual void Terminate() = 0;
    /// Destroys the component and gives its block back to its class's pool.
    virtual void Destroy() = 0;
    /// Per-frame work; dt in seconds.
    virtual void Update(float dt) = 0;
    /// Reads the component's fields from a reader standing on its element.
    virtual void Deserialize(Serializer& reader) = 0;
    /// Writes the component's element and fields.
    virtual void Serialize(Deserializer& writer) = 0;
    /// A new default instance of the same class from the general heap.
    virtual Component* NewInstance() = 0;
    /// The class name: the component's key in its object and its XML element name.
    virtual const char* GetTypeName() = 0;
    /// The text form of the component for the editor link.
    virtual std::string GetEditorText() { return std::string(); }
    /// Applies an editor text.
    virtual void SetEditorText(std::string) {}

    GameObject* owner = nullptr;   // null until the component is added to an object
};
