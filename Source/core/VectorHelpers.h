#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// The vector divided by its length; (0, 0, 0) when the length is below 0.0001.
glm::vec3 NormalizeVec3(const glm::vec3& v);
/// The same over four components; (1, 0, 0, 0) below 0.0001. For an x, y, z, w quaternion that
/// fallback is x = 1, a half turn about X, not the identity.
glm::vec4 NormalizeVec4(const glm::vec4& v);
/// The rotation qY * qZ * qX of Euler angles in degrees: a vector turns about X, then Z, then Y.
glm::quat EulerDegreesToQuat(const glm::vec3& degrees);
/// A random float between the two bounds (either order), both reachable; reseeds on every call.
float RandomFloat(float a, float b);
