/*
 * Passes debug lines to the graphics manager and builds box and cube outlines from them. Cubes go
 * through DrawDebugBox and boxes through DrawDebugLine, so the check for a missing renderer sits
 * in one place.
 */
#include "physics/DebugLines.h"

#include "graphics/GraphicsManager.h"
#include "physics/CollisionManager.h"

void DrawDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->DrawLine(from, to, colour);
}

void DrawDebugBox(const glm::vec3 c[8], const glm::vec3& colour)
{
    // Front face 0-3, back face 4-7, then the four edges joining them.
    for (int i = 0; i < 4; ++i)
    {
        // The modulo closes each face: i = 3 joins corner 3 back to corner 0, and corner 7 to
        // corner 4.
        DrawDebugLine(c[i], c[(i + 1) % 4], colour);
        DrawDebugLine(c[4 + i], c[4 + (i + 1) % 4], colour);
        DrawDebugLine(c[i], c[4 + i], colour);
    }
}

void DrawDebugCube(const glm::vec3& centre, float h, const glm::vec3& colour)
{
    // Same corner order as WorldCorners, z = +h face first, because DrawDebugBox joins corners by
    // index.
    const glm::vec3 c[8] = {centre + glm::vec3(-h, -h, h), centre + glm::vec3(h, -h, h),
                            centre + glm::vec3(h, h, h),   centre + glm::vec3(-h, h, h),
                            centre + glm::vec3(-h, -h, -h), centre + glm::vec3(h, -h, -h),
                            centre + glm::vec3(h, h, -h),  centre + glm::vec3(-h, h, -h)};
    DrawDebugBox(c, colour);
}

bool CollisionDebugDrawOn()
{
    // A missing manager or renderer counts as off.
    CollisionManager* manager = CollisionManager::Get();
    return manager && manager->debugDraw && GraphicsManager::Get();
}
