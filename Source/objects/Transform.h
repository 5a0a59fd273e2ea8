#pragma once

#include "objects/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

/// Position, scale and rotation of an object relative to its parent, and its world matrices.
class Transform : public Component
{
public:
    void Init() override;
    void Terminate() override;
    void Destroy() override;
    /// Top-level objects recompute their hierarchy; a moved collision object is re-inserted into the octree.
    void Update(float dt) override;
    void Deserialize(Serializer& reader) override;
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return new Transform(); }
    const char* GetTypeName() override { return "Transform"; }

    /// Recomputes the matrices of this object and of every object below it.
    void UpdateMatrices();
    /// Recomputes the matrices of the whole hierarchy this object belongs to.
    void UpdateFromRoot();

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 previousPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    glm::vec3 previousScale{1.0f, 1.0f, 1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
    glm::mat4 translationRotationMatrix{1.0f};

private:
    void Compose(const glm::mat4& parentTR, const glm::vec3& parentScale);
};
