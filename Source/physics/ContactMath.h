#pragma once

// The collision arithmetic on plain vectors and matrices, apart from the components that feed it.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>

/// Shape-to-world matrices with and without scales.
struct ShapeMatrices
{
    glm::mat4 world{1.0f};
    glm::mat4 rotationTranslation{1.0f};
};

/// A box-box overlap along the best face axis.
struct BoxOverlap
{
    bool touching = false;
    glm::vec3 normal{0.0f, 0.0f, 0.0f};
    float depth = 0.0f;
};

/// The closest point of a box to a sphere and the contact it makes.
struct SphereBoxContact
{
    bool touching = false;
    glm::vec3 closestPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 normal{0.0f, 0.0f, 0.0f};
    float depth = 0.0f;
};

using BoxCorners = std::array<glm::vec3, 8>;

/// M * T(localPos) * R(localRot), and the same times S(objectScale) * S(localScale).
ShapeMatrices ComputeShapeMatrices(const glm::mat4& objectTR, const glm::vec3& objectScale,
                                   const glm::vec3& localPos, const glm::quat& localRot, const glm::vec3& localScale);
/// The images of the unit cube's corners, in the collider's fixed order.
BoxCorners WorldCorners(const glm::mat4& world);
/// Face-normal separating-axis test of two boxes; the normal points from b to a.
BoxOverlap BoxBoxFaceOverlap(const BoxCorners& cornersA, const glm::mat4& rtA,
                             const BoxCorners& cornersB, const glm::mat4& rtB);
/// Sphere against box; a centre on or inside the box, or a grazing sphere, gives no contact.
SphereBoxContact SphereAgainstBox(const glm::vec3& centre, float radius, const BoxCorners& boxCorners,
                                  const glm::mat4& boxRT);
/// Axis-aligned bounds of points moved back by step * velocity together with the points themselves.
void SweptBounds(const BoxCorners& corners, const glm::vec3& backStep, glm::vec3& lo, glm::vec3& hi);

/// Velocities after a contact, before restitution and friction (the two-body exchange of the resolver).
void StagedVelocities(float ma, float mb, bool aDynamic, bool bDynamic, const glm::vec3& va, const glm::vec3& vb,
                      glm::vec3& stagedA, glm::vec3& stagedB);
/// Share of the depth that moves a and b apart: each moves in proportion to its own mass.
void SeparationShares(float ma, float mb, bool aDynamic, bool bDynamic, float& shareA, float& shareB);
/// The box resolver's new velocity for a body with staged velocity v along normal n.
glm::vec3 BoxResponseVelocity(const glm::vec3& staged, const glm::vec3& n, float restitution, float frictionProduct);
/// The sphere resolver's new velocity; friction only above a tangential and below a staged speed.
glm::vec3 SphereResponseVelocity(const glm::vec3& staged, const glm::vec3& n, float restitution,
                                 float frictionProduct, float step);
