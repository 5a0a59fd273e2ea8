#pragma once

#include <glm/vec3.hpp>

#include <cstddef>

class ParticleMesh;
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

/// A drawable record's mesh arrays straight from its particles, in one pass and without the record's
/// vertex array: for particle j the four corners exactly as BuildRecordQuads places them (each plus
/// the particle's emission position when asked), the corner colours, the texture coordinates (1, 1),
/// (1, 0), (0, 0), (0, 1) and the indices 4j, 4j+1, 4j+2, 4j, 4j+2, 4j+3; nothing else in the arrays.
void BuildRecordMesh(const ParticleSystemSettings& record, const BillboardAxes& axes, bool addEmissionPosition,
                     ParticleMesh& mesh);

/// The texture coordinates and indices of count quads as BuildRecordMesh gives them, nothing else in
/// those two arrays; marks the mesh as holding them (ParticleMesh::fixedQuads).
void WriteFixedQuadParts(std::size_t count, ParticleMesh& mesh);
