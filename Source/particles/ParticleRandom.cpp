/*
 * Draws floats from the shared generator and builds ranges and directions on them; each draw
 * advances that generator.
 */
#include "particles/ParticleRandom.h"

#include "platform/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>

float RandomUnit()
{
    return static_cast<float>(Random::Next()) / static_cast<float>(Random::Max);
}

float RandomInRange(float a, float b)
{
    float lo = std::min(a, b);
    float hi = std::max(a, b);
    // Bounds 5 and 2 with a draw of 0.5 give 2 + 0.5 * 3 = 3.5.
    return lo + RandomUnit() * (hi - lo);
}

glm::vec3 RandomUnitVector()
{
    float x = RandomUnit() * 2.0f - 1.0f;
    float y = RandomUnit() * 2.0f - 1.0f;
    float z = RandomUnit() * 2.0f - 1.0f;
    return NormalizeOrZero(glm::vec3(x, y, z));
}

glm::vec3 NormalizeOrZero(const glm::vec3& v)
{
    float length = glm::length(v);
    // Keeps the division away from lengths at or near zero.
    if (length < 0.0001f)
        return glm::vec3(0.0f);
    return v / length;
}
