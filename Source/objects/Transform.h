#pragma once

#include "objects/PooledComponent.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>

/// Places an object in the world: position, scale and rotation relative to its parent, and the
/// world and translation-rotation matrices derived from them every frame.
class Transform : public PooledComponent<Transform>
{
public:
    static constexpr const char* TypeName = "Transform";

    /// Joins the TransformManager; a top-level object of a scene is shifted by the scene's offset.
    void Init() override;
    /// Leaves the TransformManager.
    void Terminate() override;
    /// Top-level objects only: re-inserts a moved collider into the octree, then recomputes the hierarchy.
    void Update(float dt) override;
    /// Files: "Sca", "Rot", "Pos", and "Euler" degrees read as the rotation (later elements override
    /// earlier ones). Editor text: "TransformCmp#pos#x#y#z#sca#x#y#z#rot#x#y#z#w#".
    static void DeclareFields(FieldTable& fields);

    /// Recomputes the matrices of this object and of every object below it (meant for a top-level object).
    void UpdateMatrices();
    /// Recomputes from the top of the hierarchy this object belongs to.
    void UpdateFromRoot();
    /// Applies an editor text from the start index: "pos", "sca" and "rot" followed by their numbers.
    void ParseEditorText(unsigned start, std::string text);

    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 previousPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    glm::vec3 previousScale{1.0f, 1.0f, 1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
    glm::mat4 translationRotationMatrix{1.0f};

private:
    void ComposeChildren(const glm::mat4& frame, const glm::vec3& accumulatedScale);
    void ComposeUnder(const glm::mat4& parentFrame, const glm::vec3& parentScale);
    void ReinsertMoved();
};
