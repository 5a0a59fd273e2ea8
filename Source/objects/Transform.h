#pragma once

#include "objects/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
};
