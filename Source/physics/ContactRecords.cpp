/*
 * Writes the two mirrored records of a contact and gives null-tolerant access to the body and
 * transform behind a shape. MakeRecordPair allocates the records and hands them to FillRecordPair,
 * which can also be called directly on an existing pair. The accessors return neutral values for a
 * shape without a body, so callers need no null checks.
 */
#include "physics/ContactRecords.h"

#include "objects/Transform.h"
#include "physics/CollisionResult.h"
#include "physics/IShape.h"
#include "physics/PhysicsCmp.h"

static void FillSide(CollisionResult* r, IShape* a, IShape* b)
{
    r->objectA = a->Owner();
    r->bodyA = a->body;
    r->transformA = a->transform;
    r->shapeA = a;
    r->objectB = b->Owner();
    r->bodyB = b->body;
    r->transformB = b->transform;
    r->shapeB = b;
}

void FillRecordPair(CollisionResult* first, CollisionResult* second, IShape* a, IShape* b, const glm::vec3& n,
                    float depth, float step, const glm::vec4& contactPoint)
{
    // Each field of both records is overwritten, so a reused pair keeps nothing stale, and
    // resolved starts at false again.
    FillSide(first, a, b);
    FillSide(second, b, a);
    first->normal = glm::vec4(n, 0.0f);
    second->normal = glm::vec4(-n, 0.0f);
    for (CollisionResult* r : {first, second})
    {
        r->depth = depth;
        r->timeStep = step;
        r->resolved = false;
        r->contactPoint = contactPoint;
    }
    first->mirror = second;
    second->mirror = first;
}

void MakeRecordPair(IShape* a, IShape* b, const glm::vec3& n, float depth, float step, const glm::vec4& contactPoint)
{
    auto* first = new CollisionResult();
    auto* second = new CollisionResult();
    FillRecordPair(first, second, a, b, n, depth, step, contactPoint);
    // The records sit in different vectors but point at each other, so after one is deleted the
    // other's mirror must not be followed.
    a->contacts.push_back(first);
    b->contacts.push_back(second);
}

float InverseMass(const IShape* shape)
{
    return shape->body ? shape->body->inverseMass : 0.0f;
}

float Mass(const IShape* shape)
{
    return shape->body ? shape->body->mass : 0.0f;
}

glm::vec3 MeasuredVelocity(const IShape* shape)
{
    return shape->body ? shape->body->measuredVelocity : glm::vec3(0.0f);
}

float FrictionOrOne(const IShape* shape)
{
    // A friction of 1 leaves a product of two frictions at the other body's value.
    return shape->body ? shape->body->friction : 1.0f;
}

void MoveShapeObject(IShape* shape, const glm::vec3& offset)
{
    // Only the position changes; the shape's matrices and bounds stay as they were until they are
    // recomputed.
    if (shape->transform)
        shape->transform->position += offset;
}
