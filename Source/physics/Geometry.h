#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class Transform;
struct IShape;
struct OBBShape;

/// True when the world bounding box of any shape overlaps (or touches) the axis-aligned cube of centre c
/// and half size h. Each shape's Transform and matrices are refreshed first.
bool AnyShapeOverlapsCube(const std::vector<IShape*>& shapes, float cx, float cy, float cz, float h);

/// False when the box lies wholly on the positive side of one of the six planes (a, b, c, d);
/// with planes pointing out of a view volume, true means the box is at least partly inside.
bool AABBOutsidePlanes(const glm::vec4 planes[6], const glm::vec3& boxMax, const glm::vec3& boxMin);

/// Clips the segment from origin along direction * distance against the box's six faces. On a hit nearer
/// than distance, lowers distance to the entry point, writes the entry face's world normal and returns true.
/// An origin inside the box hits at distance 0 with a zero normal.
bool RayOBBIntersect(const OBBShape& box, const glm::vec3& origin, const glm::vec3& direction, float& distance,
                     glm::vec4& faceNormal);

/// The ray against the axis-aligned box of a Transform: centred on its world translation, half extents its
/// scale times the scales of the parents above it. A hit nearer than distance and leaving beyond minimum
/// lowers distance to the entry and returns true.
bool RayAABBIntersect(const Transform& transform, const glm::vec3& direction, const glm::vec3& origin, float& distance,
                      float minimum);
