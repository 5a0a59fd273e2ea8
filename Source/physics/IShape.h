#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

class CollisionCmp;
class PhysicsCmp;
class Transform;
struct CollisionResult;

/// A collision shape placed relative to its object's Transform: the base of boxes and spheres.
struct IShape
{
    virtual ~IShape() = default;
    /// 1 for a box, 2 for a sphere.
    virtual int GetType() const = 0;
    /// Queues the shape's debug lines; nothing by default.
    virtual void DebugDraw(bool) {}
    /// The shape's editor text; empty by default.
    virtual std::string GetEditorText() { return ""; }
    /// Ignores the text.
    virtual void SetEditorText(std::string) {}

    /// Recomputes both matrices from the Transform: rotation-translation = M * T(LocalPos) * R(LocalRot),
    /// world = that * S(object scale) * S(LocalSca), where M is the Transform's translation-rotation matrix.
    void UpdateWorldMatrices();

    std::vector<CollisionResult*> contacts;
    Transform* transform = nullptr;
    CollisionCmp* collisionComponent = nullptr;
    PhysicsCmp* body = nullptr;
    glm::vec3 LocalPos{0.0f, 0.0f, 0.0f};
    glm::vec3 LocalSca{1.0f, 1.0f, 1.0f};
    glm::quat LocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
    glm::mat4 rotationTranslationMatrix{1.0f};
};
