#pragma once

#include <glm/vec3.hpp>

struct ParticleSystemSettings;

/// The two in-plane axes of a system's camera-facing quads.
struct BillboardAxes
{
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// Axes of quads centred at c seen from the eye; applyY false keeps them upright.
/// When the eye lies exactly level with (or in line with) c on any axis the quads face +z.
BillboardAxes ComputeBillboardAxes(const glm::vec3& centre, const glm::vec3& eye, const glm::vec3& cameraUp,
                                   bool applyY);

/// Writes the four corners of every particle of the record (dead ones included), rotated by its rotation.
void BuildRecordQuads(ParticleSystemSettings& record, const BillboardAxes& axes);
