#pragma once

#include <glm/vec3.hpp>

/// The vector divided by its length; (0, 0, 0) when the length is below 0.0001.
glm::vec3 NormalizeVec3(const glm::vec3& v);
/// A random float between the two bounds (either order), both reachable; reseeds on every call.
float RandomFloat(float a, float b);
