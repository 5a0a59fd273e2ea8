#include "objects/Octree.h"

#include "objects/GameObject.h"
#include "objects/Space.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"

#include <algorithm>

Octree::Octree(const glm::vec3& c, float h, Octree* p, int d, int maxDepth)
    : centre(c), halfSize(h), parent(p), depth(d)
{
    if (d == maxDepth)
        return;
    float q = h * 0.5f;
    const glm::vec3 offsets[8] = {{-q, -q, -q}, {q, -q, -q}, {q, q, -q}, {-q, q, -q},
                                  {-q, -q, q},  {q, -q, q},  {q, q, q},  {-q, q, q}};
    for (int i = 0; i < 8; ++i)
        children[i] = new Octree(c + offsets[i], q, this, d + 1, maxDepth);
}

Octree::~Octree()
{
    for (Octree* child : children)
        delete child;
}

bool Octree::Overlaps(GameObject* object, bool hasRigidBody)
{
    auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
    auto* space = static_cast<Space*>(object->has("Space"));
    std::list<IShape*> fallback;
    if (!collision && space && space->defaultShape)
        fallback.push_back(space->defaultShape);
    const std::list<IShape*>& shapes = collision ? collision->shapes : fallback;
    float h = (collision && hasRigidBody) ? halfSize * 1.3333334f : halfSize;
    return AnyShapeOverlapsCube(shapes, centre.x, centre.y, centre.z, h);
}

bool Octree::Insert(GameObject* object, bool hasRigidBody)
{
    if (!Overlaps(object, hasRigidBody))
        return false;
    if (children[0])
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
    auto found = std::find(objects.begin(), objects.end(), object);
    if (found == objects.end())
        return false;
    objects.erase(found);
    return true;
}
