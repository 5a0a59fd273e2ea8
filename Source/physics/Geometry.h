#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

struct IShape;
struct OBBShape;
class Transform;

/// Clips the segment origin .. origin + direction * distance against the box's six faces. On a hit
/// lowers distance to the entry point and writes the entry face's normal (zero when the origin is inside).
bool RayOBBIntersect(const OBBShape& box, const glm::vec3& origin, const glm::vec3& direction, float& distance,
                     glm::vec4& faceNormal);
/// The same clip on a box given by its matrices.
bool RayBoxClip(const glm::mat4& world, const glm::mat4& rotationTranslation, const glm::vec3& origin,
                const glm::vec3& direction, float& distance, glm::vec4& faceNormal);
/// Slab test against the axis-aligned box of a transform (scales of the parent chain, no rotation).
bool RayAABBIntersect(const Transform& transform, const glm::vec3& direction, const glm::vec3& origin,
                      float& distance, float minimum);
/// Slab test against an axis-aligned box given by centre and half extents.
bool RaySlabs(const glm::vec3& centre, const glm::vec3& half, const glm::vec3& direction, const glm::vec3& origin,
              float& distance, float minimum);
/// Ray against plane; false when the ray is almost parallel to it. t may be negative.
bool RayPlaneIntersect(const glm::vec3& normal, const glm::vec3& point, const glm::vec3& origin,
                       const glm::vec3& direction, float& t);
/// Whether any shape's world-space bounding box overlaps the cube (touching counts); each shape's
/// Transform and matrices are refreshed first. Null entries are passed over.
bool AnyShapeOverlapsCube(const std::vector<IShape*>& shapes, float x, float y, float z, float halfSize);
/// True when the box is at least partly on the inner side of every plane (normals point outwards).
bool AABBOutsidePlanes(const glm::vec4 planes[6], const glm::vec3& maxCorner, const glm::vec3& minCorner);
