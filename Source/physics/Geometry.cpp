#include "physics/Geometry.h"

#include "objects/Transform.h"
#include "physics/IShape.h"

#include <algorithm>

namespace
{
void WorldBounds(const IShape& shape, glm::vec3& lo, glm::vec3& hi)
{
    lo = glm::vec3(3.4e38f);
    hi = glm::vec3(-3.4e38f);
    for (int corner = 0; corner < 8; ++corner)
    {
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
        if (shape->transform)
            shape->transform->UpdateFromRoot();
        shape->UpdateWorldMatrices();
        glm::vec3 lo, hi;
        WorldBounds(*shape, lo, hi);
        const bool overlaps = lo.x <= centre.x + h && centre.x - h <= hi.x && lo.y <= centre.y + h &&
                              centre.y - h <= hi.y && lo.z <= centre.z + h && centre.z - h <= hi.z;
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
        const float x = p.x > 0.0f ? boxMin.x : boxMax.x;
        const float y = p.y > 0.0f ? boxMin.y : boxMax.y;
        const float z = p.z > 0.0f ? boxMin.z : boxMax.z;
        if (p.x * x + p.y * y + p.z * z + p.w > 0.0f)
            return false;
    }
    return true;
}
