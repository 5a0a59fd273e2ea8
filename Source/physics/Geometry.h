#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

struct IShape;

/// True when the world bounding box of any shape overlaps (or touches) the axis-aligned cube of centre c
/// and half size h. Each shape's Transform and matrices are refreshed first.
bool AnyShapeOverlapsCube(const std::vector<IShape*>& shapes, float cx, float cy, float cz, float h);

/// False when the box lies wholly on the positive side of one of the six planes (a, b, c, d);
/// with planes pointing out of a view volume, true means the box is at least partly inside.
bool AABBOutsidePlanes(const glm::vec4 planes[6], const glm::vec3& boxMax, const glm::vec3& boxMin);
