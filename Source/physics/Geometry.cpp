#include "physics/Geometry.h"

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/ContactMath.h"
#include "physics/OBBShape.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

bool RayOBBIntersect(const OBBShape& box, const glm::vec3& origin, const glm::vec3& direction, float& distance,
                     glm::vec4& faceNormal)
{
    return RayBoxClip(box.worldMatrix, box.rotationTranslationMatrix, origin, direction, distance, faceNormal);
}

bool RayBoxClip(const glm::mat4& world, const glm::mat4& rt, const glm::vec3& origin, const glm::vec3& direction,
                float& distance, glm::vec4& faceNormal)
{
    // Faces in the order +x, -x, +z, -z, +y, -y; face i lies on the plane through corner i mod 2.
    static const glm::vec4 normals[6] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0},
                                         {0, 0, -1, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
    static const glm::vec4 corners[2] = {{1, 1, 1, 1}, {-1, -1, -1, 1}};
    glm::vec3 segment = direction * distance;
    float enter = 0.0f, leave = 1.0f;
    glm::vec4 entryNormal(0.0f);
    for (int i = 0; i < 6; ++i)
    {
        glm::vec4 n = rt * normals[i];
        glm::vec3 p(world * corners[i % 2]);
        float num = glm::dot(glm::vec3(n), p - origin);
        float den = glm::dot(glm::vec3(n), segment);
        if (den == 0.0f)
        {
            if (num < 0.0f)
                return false;
        }
        else if (den < 0.0f)
        {
            float t = num / den;
            if (t > enter)
            {
                enter = t;
                entryNormal = n;
            }
        }
        else
        {
            float t = num / den;
            if (t < leave)
                leave = t;
        }
        if (leave < enter)
            return false;
    }
    faceNormal = entryNormal;
    distance *= enter;
    return true;
}

bool RaySlabs(const glm::vec3& centre, const glm::vec3& half, const glm::vec3& direction, const glm::vec3& origin,
              float& distance, float minimum)
{
    // IEEE infinities from 1/0 make the parallel slabs work out without a separate branch.
    float nearT[3], farT[3];
    for (int i = 0; i < 3; ++i)
    {
        float inverse = 1.0f / direction[i];
        float lo = (centre[i] - half[i] - origin[i]) * inverse;
        float hi = (centre[i] + half[i] - origin[i]) * inverse;
        nearT[i] = inverse < 0.0f ? hi : lo;
        farT[i] = inverse < 0.0f ? lo : hi;
    }
    if (nearT[0] > farT[1] || nearT[1] > farT[0])
        return false;
    float tNear = std::max(nearT[0], nearT[1]);
    float tFar = std::min(farT[0], farT[1]);
    if (tNear > farT[2] || nearT[2] > tFar)
        return false;
    tNear = std::max(tNear, nearT[2]);
    tFar = std::min(tFar, farT[2]);
    if (tNear < distance && tFar > minimum)
    {
        distance = tNear;
        return true;
    }
    return false;
}

bool RayAABBIntersect(const Transform& transform, const glm::vec3& direction, const glm::vec3& origin,
                      float& distance, float minimum)
{
    glm::vec3 half = transform.scale;
    GameObject* parent = transform.owner ? transform.owner->Parent : nullptr;
    for (; parent; parent = parent->Parent)
    {
        auto* t = static_cast<Transform*>(parent->has("Transform"));
        if (!t)
            break;
        half *= t->scale;
    }
    return RaySlabs(glm::vec3(transform.worldMatrix[3]), half, direction, origin, distance, minimum);
}

bool RayPlaneIntersect(const glm::vec3& normal, const glm::vec3& point, const glm::vec3& origin,
                       const glm::vec3& direction, float& t)
{
    float k = glm::dot(direction, normal);
    if (std::fabs(k) < 0.01f)
        return false;
    t = glm::dot(point - origin, normal) / k;
    return true;
}

bool AnyShapeOverlapsCube(const std::vector<IShape*>& shapes, float x, float y, float z, float h)
{
    glm::vec3 c(x, y, z);
    for (IShape* shape : shapes)
    {
        if (!shape)
            continue;
        if (shape->transform)
            shape->transform->UpdateFromRoot();
        shape->UpdateWorldMatrices();
        BoxCorners corners = WorldCorners(shape->worldMatrix);
        glm::vec3 lo = corners[0], hi = corners[0];
        for (const glm::vec3& corner : corners)
        {
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
        if (glm::all(glm::lessThanEqual(lo, c + h)) && glm::all(glm::lessThanEqual(c - h, hi)))
            return true;
    }
    return false;
}

bool AABBOutsidePlanes(const glm::vec4 planes[6], const glm::vec3& maxCorner, const glm::vec3& minCorner)
{
    for (int i = 0; i < 6; ++i)
    {
        const glm::vec4& p = planes[i];
        glm::vec3 corner(p.x > 0.0f ? minCorner.x : maxCorner.x, p.y > 0.0f ? minCorner.y : maxCorner.y,
                         p.z > 0.0f ? minCorner.z : maxCorner.z);
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w > 0.0f)
            return false;
    }
    return true;
}
