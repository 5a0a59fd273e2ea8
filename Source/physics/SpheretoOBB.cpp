/*
 * Tests a sphere against a box and answers the contact. Collide accepts the shapes in either order
 * and either makes a new record pair or rewrites the one it is given. Resolve puts the sphere
 * first, repeats the test on current matrices through Collide, pushes the shapes apart and then
 * gives each movable body its new velocity.
 */
#include "physics/SpheretoOBB.h"

#include "physics/CollisionResult.h"
#include "physics/ContactMath.h"
#include "physics/ContactRecords.h"
#include "physics/DebugLines.h"
#include "physics/PhysicsCmp.h"
#include "physics/SphereShape.h"

#include <glm/geometric.hpp>

#include <cmath>

bool SpheretoOBB::Collide(IShape* a, IShape* b, float step, CollisionResult* refresh)
{
    // Exactly one of the two must be the sphere, type 2; the cast relies on the caller for that.
    auto* sphere = static_cast<SphereShape*>(a->GetType() == 2 ? a : b);
    IShape* box = a->GetType() == 2 ? b : a;
    SphereBoxContact contact = SphereAgainstBox(sphere->Centre(), sphere->radius, WorldCorners(box->worldMatrix),
                                                box->rotationTranslationMatrix);
    if (!contact.touching)
        return false;
    glm::vec3 n = contact.normal;
    // Turns the normal to point from b towards a, the direction Resolve relies on when it moves a
    // along n and b against it.
    if (glm::dot(glm::vec3(a->worldMatrix[3]) - glm::vec3(b->worldMatrix[3]), n) < 0.0f)
        n = -n;
    glm::vec4 point(contact.closestPoint, 1.0f);
    if (refresh)
    {
        // Either record of the pair may be passed in; the one whose shapeA is a has to be filled
        // as the first.
        CollisionResult* first = refresh->shapeA == a ? refresh : refresh->mirror;
        FillRecordPair(first, first->mirror, a, b, n, contact.depth, step, point);
    }
    else
        MakeRecordPair(a, b, n, contact.depth, step, point);
    if (CollisionDebugDrawOn())
    {
        DrawDebugCube(contact.closestPoint, 0.5f, glm::vec3(1, 0, 1));
        DrawDebugLine(contact.closestPoint, contact.closestPoint + n * contact.depth, glm::vec3(1, 1, 1));
    }
    return true;
}

static void Respond(IShape* x, IShape* y, const glm::vec3& staged, const glm::vec3& n, const glm::vec3& point,
                    float step)
{
    PhysicsCmp* body = x->body;
    body->velocity = SphereResponseVelocity(staged, n, body->restitution, body->friction * FrictionOrOne(y), step);
    if (CollisionDebugDrawOn())
    {
        DrawDebugLine(point, point - glm::dot(staged, n) * n, glm::vec3(0, 1, 0));
        DrawDebugLine(point, point + staged, glm::vec3(1, 0, 1));
    }
    // Update integrates the new velocity at once and writes the Transform, so this is an extra
    // step besides the manager's.
    body->Update(step);
}

void SpheretoOBB::Resolve(IShape* a, IShape* b, CollisionResult* record, float step)
{
    if (a->GetType() == 1)
    {
        // From here on a is the sphere, and the record has to change sides with the shapes.
        std::swap(a, b);
        record = record->mirror;
    }
    bool aDynamic = InverseMass(a) > 0.0f;
    bool bDynamic = InverseMass(b) > 0.0f;
    if (!aDynamic && !bDynamic)
        return;
    // Copied before Collide rewrites the record: the push and the bounce use this normal, but the
    // refreshed depth and contact point.
    glm::vec3 n(record->normal);
    // Resolving other contacts may have moved the shapes since detection. If they no longer touch,
    // the record stays unresolved and nothing moves.
    a->UpdateWorldMatrices();
    b->UpdateWorldMatrices();
    if (!Collide(a, b, step, record))
        return;
    float shareA, shareB;
    SeparationShares(Mass(a), Mass(b), aDynamic, bDynamic, shareA, shareB);
    MoveShapeObject(a, n * record->depth * shareA);
    MoveShapeObject(b, -n * record->depth * shareB);
    // Must be read before Respond overwrites the velocity. It is put back after the Update in
    // Respond, so it acts from the next step on.
    float keptY = a->body ? a->body->velocity.y : 0.0f;
    glm::vec3 stagedA, stagedB;
    // Both velocities are worked out before either Respond, whose Update changes the measured
    // velocity of its body.
    StagedVelocities(Mass(a), Mass(b), aDynamic, bDynamic, MeasuredVelocity(a), MeasuredVelocity(b), stagedA, stagedB);
    glm::vec3 point(record->contactPoint);
    if (a->body && aDynamic)
    {
        Respond(a, b, stagedA, n, point, step);
        // Along a wall the sphere keeps falling or rising as it was.
        if (std::fabs(n.x) > 0.4f || std::fabs(n.z) > 0.4f)
            a->body->velocity.y = keptY;
    }
    if (b->body && bDynamic)
        Respond(b, a, stagedB, n, point, step);
    record->resolved = true;
}
