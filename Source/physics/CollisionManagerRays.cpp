/*
 * Answers ray casts against the box shapes, using a tree over their bounds to leave out boxes the
 * ray cannot reach. Both public casts go through CastThrough, which first brings the tree up to
 * date and then clips the candidates in list order while the distance shrinks. The tree names
 * shapes by their index in listedShapes, so the two must always be rebuilt together. Change
 * counters decide whether a cast reuses, refits or rebuilds the tree.
 */
#include "physics/CollisionManager.h"

#include "core/VectorHelpers.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"
#include "physics/OBBShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// Objects the filtered cast looks through: the player and see-through or decorative objects.
static bool IgnoredByFilteredCast(const GameObject* object)
{
    static const std::array<std::string, 5> names = {"Player", "Window", "Tower_Foso_Fill", "Fence", "Wardrobe"};
    if (!object)
        return false;
    for (const std::string& name : names)
        if (object->Name == name)
            return true;
    return false;
}

bool CollisionManager::CastHits(IShape* shape, const glm::vec3& origin, const glm::vec3& d, float& distance,
                                glm::vec4& faceNormal, bool onlyResolving, const CollisionCmp* excluded)
{
    // Spheres are never hit; this test also makes the cast to OBBShape below valid.
    if (shape->GetType() != 1)
        return false;
    if (onlyResolving && !shape->collisionComponent->ResolveCollision)
        return false;
    // The name list applies only when a component is excluded, so a plain RayCast can still hit
    // those objects.
    if (excluded && (shape->collisionComponent == excluded || IgnoredByFilteredCast(shape->Owner())))
        return false;
    return RayOBBIntersect(*static_cast<OBBShape*>(shape), origin, d, distance, faceNormal);
}

static bool Finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The box's bounds widened a little, so that rounding in the clip never finds a hit outside them.
static ShapeTree::Item RayItem(const IShape* shape, int id)
{
    glm::vec3 lo = shape->boundsMin, hi = shape->boundsMax;
    glm::vec3 size = glm::max(glm::abs(lo), glm::abs(hi));
    // For bounds reaching 99 from zero the margin is 0.0001 * (1 + 99) = 0.01; it grows with the
    // coordinates, as rounding error does.
    float margin = 1e-4f * (1.0f + std::max({size.x, size.y, size.z}));
    return {lo - glm::vec3(margin), hi + glm::vec3(margin), id};
}

void CollisionManager::BuildRayTree()
{
    // The copy gives fixed positions to use as ids, which the linked list cannot look up directly.
    listedShapes.assign(shapes.begin(), shapes.end());
    unboundedBoxes.clear();
    std::vector<ShapeTree::Item> items;
    for (std::size_t i = 0; i < listedShapes.size(); ++i)
    {
        IShape* shape = listedShapes[i];
        if (shape->GetType() != 1)
            continue;
        if (Finite(shape->boundsMin) && Finite(shape->boundsMax))
            items.push_back(RayItem(shape, static_cast<int>(i)));
        else
            unboundedBoxes.push_back(static_cast<int>(i));
    }
    rayTree.Build(items);
    // Both counters are noted with the build, so a cast with no change since then returns early
    // from RefreshRayTree.
    treeShapeListChanges = shapeListChanges;
    treeBoundsChanges = IShape::boundsChanges;
    refitsSinceBuild = 0;
}

void CollisionManager::RefreshRayTree()
{
    if (treeShapeListChanges != shapeListChanges)
        return BuildRayTree();
    // Neither the list nor any bounds changed, so the tree still fits.
    if (treeBoundsChanges == IShape::boundsChanges)
        return;
    // A refitted tree loosens as things move apart; build it anew now and then.
    if (++refitsSinceBuild > 30)
        return BuildRayTree();
    // A box whose bounds have become finite belongs in the tree, and a refit cannot add items.
    for (int index : unboundedBoxes)
        if (Finite(listedShapes[index]->boundsMin) && Finite(listedShapes[index]->boundsMax))
            return BuildRayTree();
    for (ShapeTree::Item& item : rayTree.Items())
    {
        const IShape* shape = listedShapes[item.id];
        // A box that lost its finite bounds has to leave the tree. The rebuild starts from fresh
        // items, so those already overwritten in this loop do not matter.
        if (!Finite(shape->boundsMin) || !Finite(shape->boundsMax))
            return BuildRayTree();
        item = RayItem(shape, item.id);
    }
    rayTree.Refit();
    treeBoundsChanges = IShape::boundsChanges;
}

IShape* CollisionManager::CastThrough(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                      glm::vec3& hitPoint, glm::vec4& faceNormal, bool onlyResolving,
                                      const CollisionCmp* excluded)
{
    glm::vec3 d;
    // With a unit direction, distance is a length in world units, and the hit point is the origin
    // plus that length along the ray.
    d = NormalizeVec3(direction);
    IShape* hit = nullptr;
    const glm::vec3 segment = d * distance;
    // An infinite distance ends up here, for example, since it makes the segment infinite or not a
    // number.
    if (!Finite(origin) || !Finite(segment))
    {
        // The tree cannot bound such a ray: clip every box as the list stands.
        for (IShape* shape : shapes)
            if (CastHits(shape, origin, d, distance, faceNormal, onlyResolving, excluded))
            {
                hit = shape;
                hitPoint = origin + d * distance;
            }
        return hit;
    }
    // Only boxes the segment may cross are clipped, in list order, so the nearest (the last of equals)
    // wins as when every box is clipped.
    RefreshRayTree();
    // Boxes outside the tree join the candidates for every cast, as the tree can never report
    // them.
    rayCandidates.assign(unboundedBoxes.begin(), unboundedBoxes.end());
    rayTree.Crossed(origin, segment, rayCandidates);
    // Ids are list positions, so sorting them restores list order whatever order the tree reported
    // them in.
    std::sort(rayCandidates.begin(), rayCandidates.end());
    for (int index : rayCandidates)
    {
        IShape* shape = listedShapes[index];
        // Each hit lowers distance for the boxes after it: starting at 10, hits at 8 and then 5
        // leave 5, and a box first met at 6 no longer counts.
        if (CastHits(shape, origin, d, distance, faceNormal, onlyResolving, excluded))
        {
            hit = shape;
            hitPoint = origin + d * distance;
        }
    }
    // Without a hit this is null and hitPoint keeps whatever the caller had in it.
    return hit;
}

IShape* CollisionManager::RayCast(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                  glm::vec3& hitPoint, glm::vec4& faceNormal, bool onlyResolving)
{
    return CastThrough(direction, origin, distance, hitPoint, faceNormal, onlyResolving, nullptr);
}

IShape* CollisionManager::RayCastFiltered(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                          glm::vec3& hitPoint, glm::vec4& faceNormal, CollisionCmp* excluded,
                                          bool onlyResolving)
{
    // The function is static, so it can be called when no manager exists; that reads as no hit.
    if (!instance)
        return nullptr;
    return instance->CastThrough(direction, origin, distance, hitPoint, faceNormal, onlyResolving, excluded);
}
