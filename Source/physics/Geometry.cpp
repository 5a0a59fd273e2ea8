/*
 * Answers overlap and ray queries for collision shapes, transforms and view planes. The cube query
 * refreshes the shapes it visits, while the ray tests read world matrices as they stand, so those
 * must be current beforehand. Both ray tests narrow an interval along the ray face by face or axis
 * by axis and report a miss once it is empty. Distance is input and output: it brings in the
 * current limit and is lowered on a hit, so successive calls can search for the nearest one.
 */
#include "physics/Geometry.h"

#include "objects/Transform.h"
#include "objects/GameObject.h"
#include "physics/IShape.h"
#include "physics/OBBShape.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <utility>

namespace
{
void WorldBounds(const IShape& shape, glm::vec3& lo, glm::vec3& hi)
{
    // Inverted limits, so that the first corner replaces both.
    lo = glm::vec3(3.4e38f);
    hi = glm::vec3(-3.4e38f);
    for (int corner = 0; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of the index choose the signs of x, y and z: corner 5 is (1, -1, 1).
        const glm::vec4 local((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec3 world(shape.worldMatrix * local);
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
}
}

bool AnyShapeOverlapsCube(const std::vector<IShape*>& shapes, float cx, float cy, float cz, float h)
{
    const glm::vec3 centre(cx, cy, cz);
    for (IShape* shape : shapes)
    {
        if (!shape)
            continue;
        // The transform goes first because UpdateWorldMatrices reads its matrix.
        if (shape->transform)
            shape->transform->UpdateFromRoot();
        shape->UpdateWorldMatrices();
        glm::vec3 lo, hi;
        WorldBounds(*shape, lo, hi);
        const bool overlaps = lo.x <= centre.x + h && centre.x - h <= hi.x && lo.y <= centre.y + h &&
                              centre.y - h <= hi.y && lo.z <= centre.z + h && centre.z - h <= hi.z;
        // Returning at the first overlap leaves the later shapes in the list unrefreshed.
        if (overlaps)
            return true;
    }
    return false;
}

bool AABBOutsidePlanes(const glm::vec4 planes[6], const glm::vec3& boxMax, const glm::vec3& boxMin)
{
    for (int i = 0; i < 6; ++i)
    {
        const glm::vec4& p = planes[i];
        // Picks the corner with the lowest plane value; if even that is positive, the whole box
        // is. For the plane (1, 0, 0, -5), a box over x 6..8 gives 1 and returns false, while 2..4
        // gives -3 and passes.
        const float x = p.x > 0.0f ? boxMin.x : boxMax.x;
        const float y = p.y > 0.0f ? boxMin.y : boxMax.y;
        const float z = p.z > 0.0f ? boxMin.z : boxMax.z;
        if (p.x * x + p.y * y + p.z * z + p.w > 0.0f)
            return false;
    }
    return true;
}

namespace
{
// Face normals in the order +x, -x, +z, -z, +y, -y; face i lies on the plane through corner i mod 2.
const glm::vec4 FaceNormals[6] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
const glm::vec4 FaceCorners[2] = {{1, 1, 1, 1}, {-1, -1, -1, 1}};
}

bool RayOBBIntersect(const OBBShape& box, const glm::vec3& origin, const glm::vec3& direction, float& distance,
                     glm::vec4& faceNormal)
{
    // Scaled by distance, so t runs from 0 at the origin to 1 at the current limit. From x = -3
    // along +x with distance 4, a box over -1..1 is entered at t = 0.5, which makes distance 2.
    const glm::vec3 segment = direction * distance;
    const glm::mat3 rotation(box.rotationTranslationMatrix);
    float enter = 0.0f;
    float leave = 1.0f;
    glm::vec4 entryNormal(0.0f);
    for (int i = 0; i < 6; ++i)
    {
        // The normal is turned by the matrix without scale to keep its length, while the face
        // point needs the scaled one.
        const glm::vec3 normal = rotation * glm::vec3(FaceNormals[i]);
        const glm::vec3 point(box.worldMatrix * FaceCorners[i % 2]);
        const float num = glm::dot(normal, point - origin);
        const float den = glm::dot(normal, segment);
        if (den == 0.0f)
        {
            // The segment runs parallel to this face; a negative num puts the origin beyond it, so
            // no other face can make a hit.
            if (num < 0.0f)
                return false;
            continue;
        }
        const float t = num / den;
        // A negative den means the segment enters through this face, a positive one that it
        // leaves. The last entry and the first exit bound the part inside the box.
        if (den < 0.0f && t > enter)
        {
            enter = t;
            entryNormal = glm::vec4(normal, 0.0f);
        }
        else if (den > 0.0f && t < leave)
        {
            leave = t;
        }
        if (leave < enter)
            return false;
    }
    faceNormal = entryNormal;
    distance *= enter;
    return true;
}

bool RayAABBIntersect(const Transform& transform, const glm::vec3& direction, const glm::vec3& origin, float& distance,
                      float minimum)
{
    glm::vec3 half = transform.scale;
    // Scales multiply up the parent chain as far as the first parent without a Transform: 2 under
    // a parent of 3 gives a half extent of 6.
    for (GameObject* parent = transform.owner ? transform.owner->Parent : nullptr; parent; parent = parent->Parent)
    {
        auto* above = static_cast<Transform*>(parent->has("Transform"));
        if (!above)
            break;
        half *= above->scale;
    }
    const glm::vec3 centre(transform.worldMatrix[3]);
    const glm::vec3 low = centre - half;
    const glm::vec3 high = centre + half;
    float nearest = -3.4e38f;
    float farthest = 3.4e38f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // IEEE infinities carry an axis-parallel ray through its slab.
        const float inverse = 1.0f / direction[axis];
        float t0 = (low[axis] - origin[axis]) * inverse;
        float t1 = (high[axis] - origin[axis]) * inverse;
        // A negative direction meets the high side first; swapping keeps t0 as the entry.
        if (inverse < 0.0f)
            std::swap(t0, t1);
        if (t0 > farthest || nearest > t1)
            return false;
        nearest = std::max(nearest, t0);
        farthest = std::min(farthest, t1);
    }
    // Distances count in lengths of direction. An origin inside the box has a negative entry, and
    // minimum rejects boxes left too early.
    if (nearest < distance && farthest > minimum)
    {
        distance = nearest;
        return true;
    }
    return false;
}
