/*
 * Tests points against an axis-aligned box and outlines it; both methods work out the corners
 * afresh from Centre and HalfExtents, so a changed box needs no other update.
 */
#include "objects/Scene.h"

#include "objects/SceneView.h"

bool Scene::Contains(float x, float y, float z) const
{
    const glm::vec3 low = Centre - HalfExtents;
    const glm::vec3 high = Centre + HalfExtents;
    return low.x <= x && x <= high.x && low.y <= y && y <= high.y && low.z <= z && z <= high.z;
}

void Scene::DebugDraw(const glm::vec3& colour) const
{
    const auto& line = SceneView::Get().line;
    if (!line)
        return;
    const glm::vec3 low = Centre - HalfExtents;
    const glm::vec3 high = Centre + HalfExtents;
    // Four edges along each axis, one from each corner of the face across it.
    for (int i = 0; i < 4; ++i)
    {
        // Bits 0 and 1 of i pick the corner: i = 1 gives high.y with low.z, i = 2 gives low.y with
        // high.z.
        const float a = (i & 1) ? high.y : low.y;
        const float b = (i & 2) ? high.z : low.z;
        line({low.x, a, b}, {high.x, a, b}, colour);
        const float c = (i & 1) ? high.x : low.x;
        line({c, low.y, b}, {c, high.y, b}, colour);
        const float d = (i & 2) ? high.y : low.y;
        line({c, d, low.z}, {c, d, high.z}, colour);
    }
}
