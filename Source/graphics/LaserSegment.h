#pragma once

#include <glm/vec3.hpp>

/// World-space end points of one visible laser or beam segment for this frame's lighting.
struct LaserSegment
{
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
};

/// The sort key of a segment seen from the eye: reciprocal length (x4) plus the nearer end's squared distance.
float LaserKey(const LaserSegment& s, const glm::vec3& eye);
/// True when a is sent to the lighting pass before b: a strict weak order on LaserKey.
bool CompareLasers(const LaserSegment& a, const LaserSegment& b, const glm::vec3& eye);
