#pragma once

#include "objects/Component.h"

#include <glm/mat4x4.hpp>

/// Places an object in the world.
class Transform : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { delete this; }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Transform(); }
    const char* GetTypeName() override { return "Transform"; }

    glm::mat4 worldMatrix{1.0f};
};
