#include "objects/Octree.h"

#include "graphics/Light.h"
#include "graphics/RenderableBase.h"
#include "objects/GameObject.h"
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
    insertion.object = object;
    insertion.space = static_cast<Space*>(object->has(SpaceKey));
    auto* collision = static_cast<CollisionCmp*>(object->has(CollisionKey));
    if (collision)
        insertion.shapes = &collision->shapes;
    else if (insertion.space)
        insertion.defaultShape = insertion.space->defaultShape;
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
        char& refreshed = insertion.Refreshed(i);
        if (!refreshed)
        {
            if (shape->transform)
                shape->transform->UpdateFromRoot();
            shape->UpdateWorldMatrices();
            refreshed = 1;
        }
        if (glm::all(glm::lessThanEqual(shape->boundsMin, c + half)) &&
            glm::all(glm::lessThanEqual(c - half, shape->boundsMax)))
            return true;
    }
    return false;
}

bool Octree::Insert(GameObject* object, bool hasRigidBody)
{
    Insertion insertion;
    Prepare(insertion, object, hasRigidBody);
    return InsertInto(insertion);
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
    // The children's cubes follow from this one exactly as they were built, so the missed ones are
    // never read; the hits are entered in child order, which keeps the order of the leaves.
    const float childHalf = halfSize * 0.5f;
    bool hit[8];
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec3 offset(ChildSigns[i][0] * childHalf, ChildSigns[i][1] * childHalf, ChildSigns[i][2] * childHalf);
        hit[i] = CubeOverlaps(insertion, centre + offset, childHalf);
    }
    for (int i = 0; i < 8; ++i)
        if (hit[i])
            children[i]->InsertBelow(insertion);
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
    const bool inside = CubeInsidePlanes(planes);
    if (!light)
        visible = inside;
    if (inside)
    {
        if (!IsLeaf())
            for (Octree* child : children)
                child->MarkVisible(planes, light);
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
    light.shadowNodes.insert(this);
    for (GameObject* object : objects)
        for (auto& entry : object->Components)
            if (entry.second && entry.first.find("Renderable") != std::string::npos)
                light.shadowCasters.insert(static_cast<RenderableBase*>(entry.second));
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
