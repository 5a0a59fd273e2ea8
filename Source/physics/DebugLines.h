#pragma once

#include <glm/vec3.hpp>

/// Queues one world-space debug line with the renderer, when there is one.
void DrawDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
/// Queues the outline of an axis-aligned cube.
void DrawDebugCube(const glm::vec3& centre, float halfSize, const glm::vec3& colour);
/// Queues the twelve edges of a box given by its eight corners in the collider's corner order.
void DrawDebugBox(const glm::vec3 corners[8], const glm::vec3& colour);
/// Whether the collision manager wants debug lines this frame.
bool CollisionDebugDrawOn();
