/*
 * Prepares a bridge to be faded in by the heart sphere: it goes transparent and non-solid, then
 * registers its number with the sphere.
 */
#include "environment/HexagonBridgeBehavior.h"

#include "environment/ElevatorCollisionBehavior.h"
#include "environment/HeartSphereBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"

void HexagonBridgeBehavior::Init()
{
    Behavior::Init();
    collision = owner ? owner->Get<CollisionCmp>() : nullptr;
    renderable = owner ? owner->Get<RenderableSpecNormMultiTex>() : nullptr;
    // Each lookup may give null, so a bridge lacking one component still gets the rest of its
    // setup.
    if (collision)
        collision->ResolveCollision = false;
    if (renderable)
        renderable->alphaText2 = renderable->alphaText3 = 0.0f;
    sphere = FindHeartSphere("a bridge");
    if (sphere)
        sphere->RegisterBridgePart(owner, sphere, part);
}
