#include "graphics/LaserSegment.h"

#include <glm/geometric.hpp>

#include <algorithm>

float LaserKey(const LaserSegment& s, const glm::vec3& eye)
{
    glm::vec3 toStart = s.start - eye, toEnd = s.end - eye;
    return 4.0f / glm::length(s.end - s.start) + std::min(glm::dot(toStart, toStart), glm::dot(toEnd, toEnd));
}

bool CompareLasers(const LaserSegment& a, const LaserSegment& b, const glm::vec3& eye)
{
    // Strictly less: a "<=" comparison is no ordering at all for the sort.
    return LaserKey(a, eye) < LaserKey(b, eye);
}
