/*
 * Moves a tween's target along a list of nodes and edits that list. UpdatePath advances Elapsed,
 * the fraction of the current segment's duration rather than seconds, and calls AdvanceSegment
 * once it passes 1. NodeIndex is the place in Nodes where the segment starts. With the spline ease
 * a point is then written from the four nodes around it. The update that finishes the path writes
 * no point; SnapToEndNode puts the target on the end node.
 */
#include "tweens/Tween.h"

#include "core/VectorHelpers.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Transform.h"
#include "tweens/PathNode.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace
{
// ((-s^3 + 2s^2 - s) p0 + (3s^3 - 5s^2 + 2) p1 + (-3s^3 + 4s^2 + s) p2 + (s^3 - s^2) p3) / 2: from p1 at 0 to p2 at 1.
template <class V>
V CatmullRom(const V& p0, const V& p1, const V& p2, const V& p3, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625, so values 0, 1, 2 and 3 give
    // 1.5.
    return ((-s3 + 2.0f * s2 - s) * p0 + (3.0f * s3 - 5.0f * s2 + 2.0f) * p1 + (-3.0f * s3 + 4.0f * s2 + s) * p2 +
            (s3 - s2) * p3) /
           2.0f;
}

glm::vec4 AsVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// The progress in a segment of that duration for the seconds left over; a segment of no length holds at its start.
float CarryInto(float seconds, float duration) { return duration != 0.0f ? seconds / duration : 0.0f; }
}

void Tween::AddPathNode(PathNode* node)
{
    // The index is an identity for RemoveNode, not a place in Nodes: removal does not renumber the
    // others. The tween owns the node from here, as RemoveNode deletes it.
    node->index = NodeCounter++;
    Nodes.push_back(node);
    TweenType = TweenType::Path;
}

void Tween::RemoveNode(int index)
{
    auto found = std::find_if(Nodes.begin(), Nodes.end(), [index](const PathNode* node) { return node->index == index; });
    if (found == Nodes.end())
        return;
    delete *found;
    Nodes.erase(found);
}

void Tween::UpdatePath(float dt)
{
    const int n = static_cast<int>(Nodes.size());
    if (Elapsed < 0.0f || NodeIndex >= n)
        return;
    const float d = Nodes[NodeIndex]->Duration;
    if (d != 0.0f)
        Elapsed += dt / d;
    if (Elapsed > 1.0f && !AdvanceSegment(d))
        return;
    if (NodeIndex >= n)
        return;
    if (EaseType == EaseType::PathSpline)
        WriteSplinePoint();
}

bool Tween::AdvanceSegment(float d)
{
    const int n = static_cast<int>(Nodes.size());
    // Four nodes make three segments, the last from node 2; ReturnToStartPoint adds a fourth from
    // node 3 back to node 0.
    const bool hasNext = NodeIndex + 2 < n || (ReturnToStartPoint && NodeIndex + 1 < n);
    const float excess = (Elapsed - 1.0f) * d;
    if (hasNext)
    {
        // The overshoot carries over in seconds: Elapsed 1.25 of a 2 s segment leaves 0.5 s, which
        // is 0.125 of a 4 s one.
        Elapsed = CarryInto(excess, Nodes[NodeIndex + 1]->Duration);
        ++NodeIndex;
        return true;
    }
    if (LoopType == LoopType::Loop)
    {
        Elapsed = CarryInto(excess, Nodes[0]->Duration);
        NodeIndex = 0;
        return true;
    }
    ++NodeIndex;
    Elapsed = 1.0f;
    Finished = true;
    return false;
}

void Tween::WriteSplinePoint()
{
    if (!TargetTransform)
        return;
    const int n = static_cast<int>(Nodes.size());
    // The neighbours wrap round the list: with four nodes and NodeIndex 0 the curve uses nodes 3,
    // 0, 1 and 2.
    const int i = NodeIndex - 1 < 0 ? n - 1 : NodeIndex - 1;
    const Transform& a = Nodes[i % n]->transform;
    const Transform& b = Nodes[(i + 1) % n]->transform;
    const Transform& c = Nodes[(i + 2) % n]->transform;
    const Transform& e = Nodes[(i + 3) % n]->transform;
    const float s = Elapsed;
    TargetTransform->position = CatmullRom(a.position, b.position, c.position, e.position, s);
    // Blending quaternions by component does not keep their length at 1, so the result is
    // normalised.
    const glm::vec4 r = NormalizeVec4(
        CatmullRom(AsVec4(a.rotation), AsVec4(b.rotation), AsVec4(c.rotation), AsVec4(e.rotation), s));
    TargetTransform->rotation.x = r.x;
    TargetTransform->rotation.y = r.y;
    TargetTransform->rotation.z = r.z;
    TargetTransform->rotation.w = r.w;
    TargetTransform->scale = CatmullRom(a.scale, b.scale, c.scale, e.scale, s);
}

void Tween::SnapToEndNode()
{
    if (Nodes.empty())
        return;
    WriteNode(ReturnToStartPoint ? *Nodes.front() : *Nodes.back());
}

void Tween::WriteNode(const PathNode& node)
{
    if (!TargetTransform)
        return;
    TargetTransform->position = node.transform.position;
    TargetTransform->scale = node.transform.scale;
    TargetTransform->rotation = node.transform.rotation;
}

void Tween::AddNodeAtCamera()
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        AddNodeInFrontOf(graphics->GetCurrentCamera());
}

void Tween::AddNodeInFrontOf(const Camera& camera)
{
    auto* node = new PathNode();
    node->Duration = 2.0f;
    node->transform.position = camera.eye + 200.0f * NormalizeVec3(camera.direction);
    node->transform.scale = glm::vec3(5.0f);
    // This quaternion is a half turn about the z axis.
    node->transform.rotation.x = 0.0f;
    node->transform.rotation.y = 0.0f;
    node->transform.rotation.z = 1.0f;
    node->transform.rotation.w = 0.0f;
    AddPathNode(node);
}
