#pragma once

#include <string>

class Deserializer;
class GameObject;
class Serializer;

/// A unit of data and behaviour held by one game object under its class name.
class Component
{
public:
    virtual ~Component() = default;
    /// Joins the component's system and finds its siblings; runs once when the owner is initialised.
    virtual void Init() = 0;
    /// Undoes Init; harmless on a component whose Init never ran.
    virtual void Terminate() = 0;
    /// Destroys the component and gives its block back to its class's pool.
    virtual void Destroy() = 0;
    /// Per-frame work; dt is the frame time in seconds.
    virtual void Update(float dt) = 0;
    /// Reads the component's fields; the reader stands on the component's element.
    virtual void Deserialize(Serializer& reader) = 0;
    /// Writes the component's element and fields.
    virtual void Serialize(Deserializer& writer) = 0;
    /// A new default instance of the same class from the general heap (not the pool).
    virtual Component* NewInstance() = 0;
    /// The class name: the component's key in its object and its XML element name.
    virtual const char* GetTypeName() const = 0;
    /// The text form of the component for the editor link.
    virtual std::string GetEditorText() { return ""; }
    /// Applies an editor text; ignored by default.
    virtual void SetEditorText(std::string) {}

    /// The object that holds the component; null until it is added to one.
    GameObject* owner = nullptr;
};
