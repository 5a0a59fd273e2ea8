#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

class CollisionCmp;
class GameObject;
class PhysicsCmp;
class Transform;
struct CollisionResult;

/// A collision volume placed relative to its object's transform, with the contacts of the last pass.
struct IShape
{
    /// Frees the contact vector; the records are deleted by the detection pass or the component.
    virtual ~IShape() = default;
    /// 1 for a box, 2 for a sphere.
    virtual int GetType() const = 0;
    /// Queues the shape's debug lines.
    virtual void DebugDraw(bool colliding) = 0;
    virtual std::string GetEditorText() const = 0;
    /// Shapes ignore editor texts: the editor link edits them itself.
    virtual void SetEditorText(std::string) {}

    /// Recomputes both matrices (identity without a transform) and the world bounds.
    void UpdateWorldMatrices();
    /// Deletes the first record that joins this shape with the other one.
    void EraseResultsWith(IShape* other);
    /// Whether the body stops this shape from starting tests: none, or asleep.
    bool BodyAsleep() const;
    /// The owner of the shape's component, or null.
    GameObject* Owner() const;

    std::vector<CollisionResult*> contacts;
    Transform* transform = nullptr;
    CollisionCmp* collisionComponent = nullptr;
    PhysicsCmp* body = nullptr;
    glm::vec3 LocalPos{0.0f, 0.0f, 0.0f};
    glm::vec3 LocalSca{1.0f, 1.0f, 1.0f};
    glm::quat LocalRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 worldMatrix{1.0f};
    glm::mat4 rotationTranslationMatrix{1.0f};
    /// Axis-aligned bounds of the eight world corners, refreshed with the matrices.
    glm::vec3 boundsMin{-1.0f, -1.0f, -1.0f};
    glm::vec3 boundsMax{1.0f, 1.0f, 1.0f};

    /// Counts the refreshes that changed some shape's bounds, so that the ray casts' tree knows when
    /// to follow. Shapes are only moved on the update thread or while it waits.
    static unsigned long long boundsChanges;
};
