#pragma once

#include <string>

class GameObject;
class Serializer;
class Deserializer;

/// Base of every component: owned by one game object, found by its class name.
class Component
{
public:
    virtual ~Component() = default;
    virtual void Init() = 0;
    virtual void Terminate() = 0;
    virtual void Destroy() = 0;
    virtual void Update(float dt) = 0;
    virtual void Deserialize(Serializer& reader) = 0;
    virtual void Serialize(Deserializer& writer) = 0;
    virtual Component* NewInstance() = 0;
    virtual const char* GetTypeName() = 0;
    virtual std::string GetEditorText() { return ""; }
    virtual void SetEditorText(std::string) {}

    GameObject* GetOwner() const { return owner; }
    void SetOwner(GameObject* o) { owner = o; }

protected:
    GameObject* owner = nullptr;
};
