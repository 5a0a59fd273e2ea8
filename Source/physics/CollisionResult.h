#pragma once

#include <glm/vec4.hpp>

class GameObject;
class PhysicsCmp;
class Transform;
struct IShape;

/// One side of a contact between shape A and shape B; its mirror holds the other side.
struct CollisionResult
{
    GameObject* objectA = nullptr;
    PhysicsCmp* bodyA = nullptr;
    Transform* transformA = nullptr;
    IShape* shapeA = nullptr;
    GameObject* objectB = nullptr;
    PhysicsCmp* bodyB = nullptr;
    Transform* transformB = nullptr;
    IShape* shapeB = nullptr;
    /// The point on the box closest to the sphere (w = 1); zero for box-box contacts.
    glm::vec4 contactPoint{0.0f, 0.0f, 0.0f, 0.0f};
    /// Unit normal pointing from B towards A (w = 0).
    glm::vec4 normal{0.0f, 0.0f, 0.0f, 0.0f};
    /// Penetration along the normal, positive.
    float depth = 0.0f;
    float timeStep = 0.0f;
    bool resolved = false;
    CollisionResult* mirror = nullptr;
};
