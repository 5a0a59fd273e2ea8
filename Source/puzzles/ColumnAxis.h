#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// A column's growth axis, read from the exact rotation quaternion of its Transform by fixed windows
/// and exact values. Codes: 0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z; None when no row matches.
class ColumnAxis
{
public:
    static constexpr int None = -1;

    /// True when the rotation passes the test of the code (an unknown code never matches).
    static bool Matches(const glm::quat& rotation, int code);
    /// The first code whose test the rotation passes, or None.
    static int Of(const glm::quat& rotation);
    /// The tween channel of the axis: "y" for +-y, "x" for +-x, "z" for +-z.
    static const char* Channel(int code);
    /// +1 for +x, +y and +z; -1 for their opposites.
    static float Sign(int code);
    /// The point moved along the axis by distance (against it for a negative distance); unchanged for None.
    static glm::vec3 Along(const glm::vec3& point, int code, float distance);
};
