#include "objects/Octree.h"

#include "graphics/Light.h"
#include "graphics/RenderableBase.h"
#include "objects/GameObject.h"
#include "objects/Space.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"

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

bool Octree::Overlaps(GameObject* object, bool hasRigidBody) const
{
    auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
    std::vector<IShape*> shapes;
    if (collision)
        shapes = collision->shapes;
    else if (auto* space = static_cast<Space*>(object->has("Space")); space && space->defaultShape)
        shapes.push_back(space->defaultShape);
    const float half = collision && hasRigidBody ? halfSize * 1.3333334f : halfSize;
    return AnyShapeOverlapsCube(shapes, centre.x, centre.y, centre.z, half);
}

bool Octree::Insert(GameObject* object, bool hasRigidBody)
{
    if (!Overlaps(object, hasRigidBody))
        return false;
    if (!IsLeaf())
    {
        for (Octree* child : children)
            child->Insert(object, hasRigidBody);
        return true;
    }
    objects.push_back(object);
    if (auto* space = static_cast<Space*>(object->has("Space")))
        space->nodes.push_back(this);
    return true;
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
