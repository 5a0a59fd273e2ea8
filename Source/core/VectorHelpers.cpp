/*
 * Small vector, rotation and random helpers. The two normalizers divide by the length and return a
 * fixed vector when it is close to zero, so they do not divide by zero; (3, 0, 4) has length 5 and
 * gives (0.6, 0, 0.8).
 */
#include "core/VectorHelpers.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

glm::vec3 NormalizeVec3(const glm::vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length < 0.0001f && length > -0.0001f)
        return glm::vec3(0.0f, 0.0f, 0.0f);
    return glm::vec3(v.x / length, v.y / length, v.z / length);
}

glm::vec4 NormalizeVec4(const glm::vec4& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    if (length < 0.0001f && length > -0.0001f)
        return glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::vec4(v.x / length, v.y / length, v.z / length, v.w / length);
}

glm::quat EulerDegreesToQuat(const glm::vec3& degrees)
{
    // Degrees to radians, halved because a quaternion holds half angles: 90 degrees about X gives
    // x = w = 0.7071 and y = z = 0.
    const float half = 0.017453292f * 0.5f;
    const float cx = std::cos(degrees.x * half), sx = std::sin(degrees.x * half);
    const float cy = std::cos(degrees.y * half), sy = std::sin(degrees.y * half);
    const float cz = std::cos(degrees.z * half), sz = std::sin(degrees.z * half);
    glm::quat q;
    q.x = sx * cy * cz + cx * sy * sz;
    q.y = cx * sy * cz + sx * cy * sz;
    q.z = cx * cy * sz - sx * sy * cz;
    q.w = cx * cy * cz - sx * sy * sz;
    return q;
}

float RandomFloat(float a, float b)
{
    // Unsigned arithmetic so that the reseeding product wraps instead of overflowing.
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // The time stays the same for a whole second; the factor drawn from the old sequence is what
    // lets calls within it differ.
    Random::Seed(now * static_cast<std::uint32_t>(Random::Next()));
    const float r = static_cast<float>(Random::Next());
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    return low + r * (1.0f / 32767.0f) * (high - low);
}
