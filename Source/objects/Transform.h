#pragma once

#include "objects/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

/// Places an object in the world: position relative to its parent and the derived world matrix.
class Transform : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Transform(); }
    const char* GetTypeName() override { return "Transform"; }

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
};
