#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct IShape;
class PhysicsCmp;
struct CollisionResult;

/// Fills a record pair for shapes a and b: the first with normal n (from b to a), the mirror with -n.
void FillRecordPair(CollisionResult* first, CollisionResult* second, IShape* a, IShape* b, const glm::vec3& n,
                    float depth, float step, const glm::vec4& contactPoint);
/// Makes a new record pair and stores each in its shape A's contact vector.
void MakeRecordPair(IShape* a, IShape* b, const glm::vec3& n, float depth, float step, const glm::vec4& contactPoint);
/// The shape's inverse mass, 0 without a body.
float InverseMass(const IShape* shape);
float Mass(const IShape* shape);
/// The shape's measured velocity, zero without a body.
glm::vec3 MeasuredVelocity(const IShape* shape);
/// The body's friction, 1 without a body.
float FrictionOrOne(const IShape* shape);
/// Moves the shape's object by the offset.
void MoveShapeObject(IShape* shape, const glm::vec3& offset);
