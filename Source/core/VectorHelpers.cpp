#include "core/VectorHelpers.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

glm::vec3 NormalizeVec3(const glm::vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length < 0.0001f)
        return glm::vec3(0.0f);
    return v / length;
}

float RandomFloat(float a, float b)
{
    // Unsigned arithmetic so that the reseeding product wraps instead of overflowing.
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    Random::Seed(now * static_cast<std::uint32_t>(Random::Next()));
    const float r = static_cast<float>(Random::Next());
    return std::min(a, b) + r * (1.0f / 32767.0f) * (std::max(a, b) - std::min(a, b));
}
