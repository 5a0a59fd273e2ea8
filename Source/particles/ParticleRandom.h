#pragma once

#include <glm/vec3.hpp>

/// A value between the two bounds (in either order) drawn from the one generator; equal bounds give that bound.
float RandomInRange(float a, float b);

/// A random direction from three draws in -1..1, normalised; the zero vector when shorter than 0.0001.
glm::vec3 RandomUnitVector();

/// A fresh draw in 0..1.
float RandomUnit();

/// The vector divided by its length; the zero vector below length 0.0001.
glm::vec3 NormalizeOrZero(const glm::vec3& v);
