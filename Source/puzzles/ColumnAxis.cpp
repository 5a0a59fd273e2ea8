/*
 * Sorts a rotation quaternion into one of six axis codes by comparing its raw components, and
 * turns a code into a tween channel, a sign or a displaced point. Of tries the tests of Matches in
 * code order; Along takes its direction from Sign. Everything here is a pure function without
 * state, so a result depends on the arguments alone.
 */
#include "puzzles/ColumnAxis.h"

namespace
{
bool Inside(float value, float low, float high) { return value > low && value < high; }

// No tolerance, and q and -q count as different although they are the same rotation: (0, 0, 0, 1)
// passes for code 0, (0, 0, 0, -1) passes for no code.
bool Exactly(const glm::quat& q, float x, float y, float z, float w)
{
    return q.x == x && q.y == y && q.z == z && q.w == w;
}

// A quarter turn: cos and sin of 45 degrees lie inside this window.
constexpr float QuarterLow = 0.60710675f;
constexpr float QuarterHigh = 0.8071068f;

bool QuarterW(const glm::quat& q) { return Inside(q.w, QuarterLow, QuarterHigh); }
}

bool ColumnAxis::Matches(const glm::quat& q, int code)
{
    switch (code)
    {
    case 0:
        return Exactly(q, 0, 0, 0, 1) || Exactly(q, 0, -0.92388f, 0, 0.382684f) ||
               (q.x == 0 && q.z == 0 && Inside(q.y, 0.82387996f, 1.02388f) && Inside(q.w, 0.282683f, 0.482683f));
    case 1:
        return Exactly(q, 1, 0, 0, 0) || Exactly(q, 0, 0.92388f, 0, -0.382684f);
    case 2:
        return (q.x == 0 && q.y == 0 && Inside(q.z, -QuarterHigh, -QuarterLow) && QuarterW(q)) ||
               Exactly(q, -0.270598f, -0.270598f, -0.653282f, 0.653282f);
    case 3:
        return (q.x == 0 && q.y == 0 && Inside(q.z, QuarterLow, QuarterHigh) && QuarterW(q)) ||
               Exactly(q, -0.270598f, 0.270598f, 0.653282f, 0.653282f);
    case 4:
        return (Inside(q.x, QuarterLow, QuarterHigh) && q.y == 0 && q.z == 0 && QuarterW(q)) ||
               Exactly(q, 0.653282f, 0.270598f, 0.270598f, 0.653282f);
    case 5:
        return (Inside(q.x, -QuarterHigh, -QuarterLow) && q.y == 0 && q.z == 0 && QuarterW(q)) ||
               Exactly(q, 0.653282f, -0.270598f, -0.270598f, 0.653282f);
    default:
        return false;
    }
}

int ColumnAxis::Of(const glm::quat& rotation)
{
    for (int code = 0; code < 6; ++code)
        if (Matches(rotation, code))
            return code;
    return None;
}

const char* ColumnAxis::Channel(int code)
{
    // None falls through to "y" as well, so a caller has to rule it out first, as StartMoveTweens
    // does.
    if (code == 2 || code == 3)
        return "x";
    if (code == 4 || code == 5)
        return "z";
    return "y";
}

float ColumnAxis::Sign(int code) { return code == 1 || code == 3 || code == 5 ? -1.0f : 1.0f; }

glm::vec3 ColumnAxis::Along(const glm::vec3& point, int code, float distance)
{
    // Without this check None would pass the code <= 1 branch with sign +1 and move the point up
    // y.
    if (code < 0 || code > 5)
        return point;
    glm::vec3 moved = point;
    const float d = Sign(code) * distance;
    if (code <= 1)
        moved.y += d;
    else if (code <= 3)
        moved.x += d;
    else
        moved.z += d;
    return moved;
}
