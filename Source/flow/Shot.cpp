#include "flow/Shot.h"

#include <algorithm>

namespace
{
// From p1 at 0 to p2 at 1, with the tangents of the neighbours p0 and p3.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return ((-s3 + 2.0f * s2 - s) * p0 + (3.0f * s3 - 5.0f * s2 + 2.0f) * p1 + (-3.0f * s3 + 4.0f * s2 + s) * p2 +
            (s3 - s2) * p3) /
           2.0f;
}
}

void Shot::ComputeDuration()
{
    Duration = 0.0f;
    for (const PathNode& node : Nodes)
        Duration += node.Duration;
    if (!Nodes.empty())
        Duration -= Nodes.back().Duration;
}

void Shot::PoseAt(float seconds, glm::vec3& position, glm::quat& rotation) const
{
    if (Nodes.empty())
        return;
    const int last = static_cast<int>(Nodes.size()) - 1;
    int segment = 0;
    float into = std::max(seconds, 0.0f);
    // A segment of no length is passed at once; the time left over goes on into the next one.
    while (segment < last && into >= Nodes[segment].Duration)
    {
        into -= Nodes[segment].Duration;
        ++segment;
    }
    if (segment == last)
    {
        position = Nodes[last].transform.position;
        rotation = Nodes[last].transform.rotation;
        return;
    }
    const float s = into / Nodes[segment].Duration;
    // The ends repeat their own node, so the curve starts and stops on the path rather than overshooting.
    const glm::vec3& before = Nodes[std::max(segment - 1, 0)].transform.position;
    const glm::vec3& after = Nodes[std::min(segment + 2, last)].transform.position;
    position = CatmullRom(before, Nodes[segment].transform.position, Nodes[segment + 1].transform.position, after, s);
    rotation = glm::slerp(Nodes[segment].transform.rotation, Nodes[segment + 1].transform.rotation, s);
}
