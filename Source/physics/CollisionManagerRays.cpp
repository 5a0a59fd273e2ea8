#include "physics/CollisionManager.h"

#include "core/VectorHelpers.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"
#include "physics/OBBShape.h"

#include <array>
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

IShape* CollisionManager::CastThrough(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                      glm::vec3& hitPoint, glm::vec4& faceNormal, bool onlyResolving,
                                      const CollisionCmp* excluded)
{
    glm::vec3 d;
    d = NormalizeVec3(direction);
    IShape* hit = nullptr;
    for (IShape* shape : shapes)
    {
        if (shape->GetType() != 1)
            continue;
        if (onlyResolving && !shape->collisionComponent->ResolveCollision)
            continue;
        if (excluded && (shape->collisionComponent == excluded || IgnoredByFilteredCast(shape->Owner())))
            continue;
        if (RayOBBIntersect(*static_cast<OBBShape*>(shape), origin, d, distance, faceNormal))
        {
            hit = shape;
            hitPoint = origin + d * distance;
        }
    }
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
    if (!instance)
        return nullptr;
    return instance->CastThrough(direction, origin, distance, hitPoint, faceNormal, onlyResolving, excluded);
}
