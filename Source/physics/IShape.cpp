/*
 * Keeps a shape's world matrices and bounds in step with its transform, and manages its contact
 * records and links to body and owner. UpdateWorldMatrices combines the transform with the local
 * placement, then derives bounds from the result. A shared counter tells users of the bounds when
 * some shape's have changed.
 */
#include "physics/IShape.h"

#include "objects/Component.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionResult.h"
#include "physics/ContactMath.h"
#include "physics/PhysicsCmp.h"

#include <cstring>
#include <iostream>

unsigned long long IShape::boundsChanges = 0;

void IShape::UpdateWorldMatrices()
{
    // Without a transform, the local placement alone positions the shape.
    glm::mat4 tr(1.0f);
    glm::vec3 scale(1.0f);
    if (transform)
    {
        tr = transform->translationRotationMatrix;
        scale = transform->scale;
    }
    ShapeMatrices m = ComputeShapeMatrices(tr, scale, LocalPos, LocalRot, LocalSca);
    worldMatrix = m.world;
    rotationTranslationMatrix = m.rotationTranslation;
    glm::vec3 lo, hi;
    SweptBounds(WorldCorners(worldMatrix), glm::vec3(0.0f), lo, hi);
    // Compared bit for bit: a NaN bound that stays NaN is no change.
    if (std::memcmp(&lo, &boundsMin, sizeof lo) != 0 || std::memcmp(&hi, &boundsMax, sizeof hi) != 0)
        ++boundsChanges;
    // Stored after the comparison, which needs the previous bounds.
    boundsMin = lo;
    boundsMax = hi;
}

void IShape::EraseResultsWith(IShape* other)
{
    for (auto it = contacts.begin(); it != contacts.end(); ++it)
    {
        std::cout << "Colision result checked " << std::endl;
        // Matches the other shape on either side. The erase invalidates the iterator, so the loop
        // must end here; the other shape's own record is left in place.
        if ((*it)->shapeA == other || (*it)->shapeB == other)
        {
            std::cout << "Colision result erased " << std::endl;
            delete *it;
            contacts.erase(it);
            return;
        }
    }
}

bool IShape::BodyAsleep() const
{
    // A body with CanSleep off never counts as asleep, whatever its timer says.
    return !body || (body->CanSleep && body->sleepTimer < 0.00001f);
}

GameObject* IShape::Owner() const
{
    return collisionComponent ? collisionComponent->owner : nullptr;
}
