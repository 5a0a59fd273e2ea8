#pragma once

#include "tweens/PathNode.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

/// One camera shot: the path points the camera object passes, each with the seconds of the segment it starts.
struct Shot
{
    /// Seconds the shot plays: every node's segment but the last (the last node's segment is never played).
    void ComputeDuration();
    /// Where the path is after that many seconds: a smooth curve through the node positions and the turn
    /// between the two nodes around it; before the start and after the end it holds the end node's pose.
    void PoseAt(float seconds, glm::vec3& position, glm::quat& rotation) const;

    std::vector<PathNode> Nodes;
    float Duration = 0.0f;
};
