#include "physics/OBBtoOBB.h"

#include "physics/CollisionResult.h"
#include "physics/ContactMath.h"
#include "physics/ContactRecords.h"
#include "physics/DebugLines.h"
#include "physics/IShape.h"
#include "physics/PhysicsCmp.h"

bool OBBtoOBB::PreTest(IShape* a, IShape* b, float step)
{
    // The bounds span where each box was a step ago and where it is now, so a contact made in this
    // step is found in this pass and a fast box meets what it crossed. A translation moves the corner
    // bounds as a whole, so the swept bounds follow from the current ones.
    glm::vec3 backA = step * MeasuredVelocity(a), backB = step * MeasuredVelocity(b);
    glm::vec3 loA = glm::min(a->boundsMin, a->boundsMin - backA), hiA = glm::max(a->boundsMax, a->boundsMax - backA);
    glm::vec3 loB = glm::min(b->boundsMin, b->boundsMin - backB), hiB = glm::max(b->boundsMax, b->boundsMax - backB);
    for (int i = 0; i < 3; ++i)
        if (!(loB[i] < hiA[i] && hiB[i] > loA[i]))
            return false;
    return true;
}

bool OBBtoOBB::Collide(IShape* a, IShape* b, float step, CollisionResult*)
{
    BoxOverlap overlap = BoxBoxFaceOverlap(WorldCorners(a->worldMatrix), a->rotationTranslationMatrix,
                                           WorldCorners(b->worldMatrix), b->rotationTranslationMatrix);
    if (!overlap.touching)
        return false;
    MakeRecordPair(a, b, overlap.normal, overlap.depth, step, glm::vec4(0.0f));
    if (CollisionDebugDrawOn())
    {
        glm::vec3 mid = 0.5f * (glm::vec3(a->rotationTranslationMatrix[3]) + glm::vec3(b->rotationTranslationMatrix[3]));
        DrawDebugCube(mid, 0.5f, glm::vec3(1, 0, 1));
        DrawDebugLine(mid, mid + overlap.normal * overlap.depth, glm::vec3(1, 1, 1));
    }
    return true;
}

static void Respond(IShape* x, IShape* y, const glm::vec3& staged, const glm::vec3& n, float step)
{
    if (!x->body || InverseMass(x) <= 0.0f)
        return;
    x->body->velocity = BoxResponseVelocity(staged, n, x->body->restitution, x->body->friction * FrictionOrOne(y));
    x->body->Update(step);
}

void OBBtoOBB::Resolve(IShape* a, IShape* b, CollisionResult* record, float step)
{
    bool aDynamic = InverseMass(a) > 0.0f;
    bool bDynamic = InverseMass(b) > 0.0f;
    if (!aDynamic && !bDynamic)
        return;
    glm::vec3 n(record->normal);
    float shareA, shareB;
    SeparationShares(Mass(a), Mass(b), aDynamic, bDynamic, shareA, shareB);
    MoveShapeObject(a, n * record->depth * shareA);
    MoveShapeObject(b, -n * record->depth * shareB);
    glm::vec3 stagedA, stagedB;
    StagedVelocities(Mass(a), Mass(b), aDynamic, bDynamic, MeasuredVelocity(a), MeasuredVelocity(b), stagedA, stagedB);
    Respond(a, b, stagedA, n, step);
    Respond(b, a, stagedB, n, step);
    record->resolved = true;
}
