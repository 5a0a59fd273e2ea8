#include "objects/Octree.h"

#include "graphics/Light.h"
#include "graphics/RenderableBase.h"
#include "objects/GameObject.h"
#include "objects/LeafStay.h"
#include "objects/Space.h"
#include "physics/CollisionCmp.h"
#include "objects/Transform.h"
#include "physics/Geometry.h"
#include "physics/IShape.h"

#include <algorithm>

namespace
{
// Child offsets in the fixed child order, in units of the child half size.
constexpr int ChildSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
}

Octree::Octree(const glm::vec3& c, float h, Octree* up, int d, int maximumDepth)
    : centre(c), halfSize(h), parent(up), depth(d)
{
    if (depth == maximumDepth)
        return;
    const float childHalf = h * 0.5f;
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec3 offset(ChildSigns[i][0] * childHalf, ChildSigns[i][1] * childHalf, ChildSigns[i][2] * childHalf);
        children[i] = new Octree(centre + offset, childHalf, this, depth + 1, maximumDepth);
    }
}

Octree::~Octree() { Destroy(); }

namespace
{
const std::string CollisionKey = "CollisionCmp";
const std::string SpaceKey = "Space";
}

void Octree::Prepare(Insertion& insertion, GameObject* object, bool hasRigidBody)
{
    Prepare(insertion, object, static_cast<Space*>(object->has(SpaceKey)),
            static_cast<CollisionCmp*>(object->has(CollisionKey)), hasRigidBody);
}

void Octree::Prepare(Insertion& insertion, GameObject* object, Space* space, CollisionCmp* collision, bool hasRigidBody)
{
    insertion.object = object;
    insertion.space = space;
    if (collision)
        insertion.shapes = &collision->shapes;
    else if (space)
        insertion.defaultShape = space->defaultShape;
    insertion.enlarged = collision && hasRigidBody;
    if (insertion.Count() > 8)
        insertion.moreRefreshed.assign(insertion.Count() - 8, 0);
}

bool Octree::Overlaps(GameObject* object, bool hasRigidBody) const
{
    Insertion insertion;
    Prepare(insertion, object, hasRigidBody);
    return Overlaps(insertion);
}

bool Octree::Overlaps(Insertion& insertion) const
{
    return CubeOverlaps(insertion, centre, halfSize);
}

void Octree::Refresh(Insertion& insertion, std::size_t i)
{
    // The shape-against-cube query refreshes the shape first; a shape placed by the fresh transform
    // reads matrices recomputed this very frame, which a refresh from the root would compute again.
    IShape* shape = insertion.Shape(i);
    if (shape->transform && shape->transform != insertion.fresh)
        shape->transform->UpdateFromRoot();
    shape->UpdateWorldMatrices();
    insertion.Refreshed(i) = 1;
}

bool Octree::CubeOverlaps(Insertion& insertion, const glm::vec3& c, float size)
{
    // The shape-against-cube query, with each shape refreshed once per insertion: nothing moves
    // while an object is being inserted, so later refreshes would give the same bounds.
    const float half = insertion.enlarged ? size * 1.3333334f : size;
    const std::size_t count = insertion.Count();
    for (std::size_t i = 0; i < count; ++i)
    {
        IShape* shape = insertion.Shape(i);
        if (!shape)
            continue;
        if (!insertion.Refreshed(i))
            Refresh(insertion, i);
        if (glm::all(glm::lessThanEqual(shape->boundsMin, c + half)) &&
            glm::all(glm::lessThanEqual(c - half, shape->boundsMax)))
            return true;
    }
    return false;
}

bool Octree::CubeOverlapsRecorded(Insertion& insertion, const glm::vec3& c, float size)
{
    // The cube test of the one refreshed shape, with the same arithmetic, each comparison recorded.
    const float half = insertion.enlarged ? size * 1.3333334f : size;
    const IShape* shape = insertion.Shape(0);
    bool overlaps = true;
    for (int axis = 0; axis < 3; ++axis)
    {
        const bool below = shape->boundsMin[axis] <= c[axis] + half;
        const bool above = c[axis] - half <= shape->boundsMax[axis];
        insertion.stay->MinimumAtMost(axis, c[axis] + half, below);
        insertion.stay->MaximumAtLeast(axis, c[axis] - half, above);
        overlaps = overlaps && below && above;
    }
    return overlaps;
}

bool Octree::Insert(GameObject* object, bool hasRigidBody)
{
    Insertion insertion;
    Prepare(insertion, object, hasRigidBody);
    if (insertion.space)
        insertion.space->stay.valid = false;
    return InsertInto(insertion);
}

bool Octree::Reinsert(GameObject* object, Space& space, CollisionCmp* collision, bool hasRigidBody, const Transform* fresh)
{
    Insertion insertion;
    Prepare(insertion, object, &space, collision, hasRigidBody);
    insertion.fresh = fresh;
    if (insertion.Count() != 1 || !insertion.Shape(0))
    {
        space.LeaveNodes();
        return InsertInto(insertion);
    }
    Refresh(insertion, 0);
    const IShape* shape = insertion.Shape(0);
    if (space.stay.Holds(shape, insertion.enlarged, shape->boundsMin, shape->boundsMax))
    {
        space.MoveToEndsOfLeaves();
        return space.stay.rootHit;
    }
    space.LeaveNodes();
    space.stay.Start(shape, insertion.enlarged);
    insertion.stay = &space.stay;
    const bool hit = CubeOverlapsRecorded(insertion, centre, halfSize);
    if (hit)
        InsertBelow(insertion);
    space.stay.rootHit = hit;
    space.stay.valid = true;
    return hit;
}

bool Octree::InsertInto(Insertion& insertion)
{
    if (!Overlaps(insertion))
        return false;
    InsertBelow(insertion);
    return true;
}

void Octree::InsertBelow(Insertion& insertion)
{
    if (IsLeaf())
    {
        objects.push_back(insertion.object);
        if (insertion.space)
            insertion.space->nodes.push_back(this);
        return;
    }
    // The hits are entered in child order, which keeps the order of the leaves.
    const unsigned hits = ChildrenHit(insertion);
    for (int i = 0; i < 8; ++i)
        if (hits & (1u << i))
            children[i]->InsertBelow(insertion);
}

bool Octree::AllRefreshed(Insertion& insertion)
{
    if (insertion.allRefreshed)
        return true;
    for (std::size_t i = 0; i < insertion.Count(); ++i)
        if (insertion.Shape(i) && !insertion.Refreshed(i))
            return false;
    insertion.allRefreshed = true;
    return true;
}

unsigned Octree::ChildrenHit(Insertion& insertion) const
{
    if (AllRefreshed(insertion))
        return ChildrenHitByBounds(insertion);
    // The children's cubes follow from this one exactly as they were built, so the missed ones are
    // never read. All eight are tested before any is entered, so the shapes refresh in child order.
    const float childHalf = halfSize * 0.5f;
    unsigned hits = 0;
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec3 offset(ChildSigns[i][0] * childHalf, ChildSigns[i][1] * childHalf, ChildSigns[i][2] * childHalf);
        if (CubeOverlaps(insertion, centre + offset, childHalf))
            hits |= 1u << i;
    }
    return hits;
}

unsigned Octree::ChildrenHitByBounds(const Insertion& insertion) const
{
    // With every shape's bounds known, a child's cube differs from its siblings' on each axis only by
    // the side of the centre it lies on: one test per axis and side decides all eight, with the same
    // arithmetic as the cube test of each child.
    const float childHalf = halfSize * 0.5f;
    const float half = insertion.enlarged ? childHalf * 1.3333334f : childHalf;
    unsigned hits = 0;
    for (std::size_t s = 0; s < insertion.Count() && hits != 0xFFu; ++s)
    {
        const IShape* shape = insertion.Shape(s);
        if (!shape)
            continue;
        bool side[3][2];
        for (int axis = 0; axis < 3; ++axis)
            for (int high = 0; high < 2; ++high)
            {
                const float c = centre[axis] + (high ? childHalf : -childHalf);
                const bool below = shape->boundsMin[axis] <= c + half;
                const bool above = c - half <= shape->boundsMax[axis];
                if (insertion.stay)
                {
                    insertion.stay->MinimumAtMost(axis, c + half, below);
                    insertion.stay->MaximumAtLeast(axis, c - half, above);
                }
                side[axis][high] = below && above;
            }
        for (int i = 0; i < 8; ++i)
            if (side[0][ChildSigns[i][0] > 0] && side[1][ChildSigns[i][1] > 0] && side[2][ChildSigns[i][2] > 0])
                hits |= 1u << i;
    }
    return hits;
}

bool Octree::Remove(GameObject* object)
{
    if (!IsLeaf())
    {
        for (Octree* child : children)
            if (child->Remove(object))
                return true;
    }
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end())
        return false;
    objects.erase(found);
    return true;
}

bool Octree::CubeInsidePlanes(const glm::vec4 planes[6]) const
{
    for (int i = 0; i < 6; ++i)
    {
        const glm::vec4& p = planes[i];
        const float x = p.x > 0.0f ? centre.x - halfSize : centre.x + halfSize;
        const float y = p.y > 0.0f ? centre.y - halfSize : centre.y + halfSize;
        const float z = p.z > 0.0f ? centre.z - halfSize : centre.z + halfSize;
        if (p.x * x + p.y * y + p.z * z + p.w > 0.0f)
            return false;
    }
    return true;
}

void Octree::MarkVisible(const glm::vec4 planes[6], Light* light)
{
    if (light)
        light->BeginShadowWalk();
    Walk(planes, light);
}

void Octree::Walk(const glm::vec4 planes[6], Light* light)
{
    const bool inside = CubeInsidePlanes(planes);
    if (!light)
        visible = inside;
    if (inside)
    {
        if (!IsLeaf())
            for (Octree* child : children)
                child->Walk(planes, light);
        else if (light)
            CollectForLight(*light);
    }
    else if (!light && visibleBefore != visible)
    {
        ClearVisible();
    }
    if (!light)
        visibleBefore = visible;
}

void Octree::CollectForLight(Light& light)
{
    if (objects.empty())
        return;
    light.shadowNodes.Add(this);
    // An object stands in every leaf it touches: its renderables are taken at the first of them.
    for (GameObject* object : objects)
    {
        if (object->shadowWalkSerial == light.walkSerial)
            continue;
        object->shadowWalkSerial = light.walkSerial;
        for (Component* renderable : object->RenderableComponents())
            light.shadowCasters.Add(static_cast<RenderableBase*>(renderable));
    }
}

void Octree::ClearVisible()
{
    visible = false;
    if (!IsLeaf())
        for (Octree* child : children)
            child->ClearVisible();
    visibleBefore = visible;
}

void Octree::Destroy()
{
    objects.clear();
    for (Octree*& child : children)
    {
        delete child;
        child = nullptr;
    }
}
