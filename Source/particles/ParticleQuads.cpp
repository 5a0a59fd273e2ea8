#include "particles/ParticleQuads.h"

#include "particles/ParticleMesh.h"
#include "particles/ParticleRandom.h"
#include "particles/ParticleSystemSettings.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>

namespace
{
constexpr float RadiansPerDegree = 0.017453292f;
const glm::vec2 Corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
const glm::vec2 CornerTexCoords[4] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};
}

BillboardAxes ComputeBillboardAxes(const glm::vec3& centre, const glm::vec3& eye, const glm::vec3& cameraUp,
                                   bool applyY)
{
    BillboardAxes axes;
    glm::vec3 n = eye - centre;
    if (n.x == 0.0f || n.y == 0.0f || n.z == 0.0f)
        return axes;
    n = NormalizeOrZero(n);
    if (!applyY)
        n.y = 0.0f;   // upright quads; deliberately not normalised again
    axes.right = NormalizeOrZero(glm::cross(n, cameraUp));
    axes.up = NormalizeOrZero(glm::cross(n, axes.right));
    return axes;
}

namespace
{
/// Corner k of the particle's quad (the one formula of both builders), inlined into their loops.
[[gnu::always_inline]] inline glm::vec3 CornerPosition(const Particle& particle, const BillboardAxes& axes, float c, float s, int k)
{
    const glm::vec2 corner(Corners[k].x * c - Corners[k].y * s, Corners[k].x * s + Corners[k].y * c);
    return particle.position + particle.size * (corner.x * axes.right + corner.y * axes.up);
}
}

void BuildRecordQuads(ParticleSystemSettings& record, const BillboardAxes& axes)
{
    record.vertices.resize(record.particles.size() * 4);
    for (std::size_t j = 0; j < record.particles.size(); ++j)
    {
        const Particle& particle = record.particles[j];
        float angle = particle.rotation * RadiansPerDegree;
        float c = std::cos(angle);
        float s = std::sin(angle);
        for (int k = 0; k < 4; ++k)
        {
            ParticleVertex& vertex = record.vertices[j * 4 + k];
            vertex.position = CornerPosition(particle, axes, c, s, k);
            vertex.color = particle.color;
            vertex.texCoord = CornerTexCoords[k];
        }
    }
}

namespace
{
// x, y, z and an unused lane: the corner formula done on the three coordinates at once, each lane with
// the same multiplications and additions in the same order as CornerPosition, so the same bits.
using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const glm::vec3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
}

void BuildRecordMesh(const ParticleSystemSettings& record, const BillboardAxes& axes, bool addEmissionPosition,
                     ParticleMesh& mesh)
{
    // Sized, not cleared and refilled: a record keeps its count from frame to frame, so the arrays
    // keep their size and every element is simply written again. The texture coordinates and indices
    // depend on the count alone: written once for it, they stay until the count changes.
    const std::size_t count = record.particles.size();
    if (mesh.fixedQuads != count || mesh.texCoords.size() != count * 4 || mesh.indices.size() != count * 6)
        WriteFixedQuadParts(count, mesh);
    mesh.positions.resize(count * 4);
    mesh.colors.resize(count * 4);
    glm::vec3* position = mesh.positions.data();
    glm::vec4* color = mesh.colors.data();
    const Lanes right = ToLanes(axes.right);
    const Lanes up = ToLanes(axes.up);
    for (std::size_t j = 0; j < count; ++j)
    {
        const Particle& particle = record.particles[j];
        const float angle = particle.rotation * RadiansPerDegree;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Lanes centre = ToLanes(particle.position);
        const Lanes offset = addEmissionPosition ? ToLanes(particle.emissionPosition) : Lanes{0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 4; ++k)
        {
            const glm::vec2 corner(Corners[k].x * c - Corners[k].y * s, Corners[k].x * s + Corners[k].y * c);
            const Lanes p = (centre + particle.size * (corner.x * right + corner.y * up)) + offset;
            *position++ = glm::vec3(p[0], p[1], p[2]);
            *color++ = particle.color;
        }
    }
}

void WriteFixedQuadParts(std::size_t count, ParticleMesh& mesh)
{
    mesh.texCoords.resize(count * 4);
    mesh.indices.resize(count * 6);
    glm::vec2* texCoord = mesh.texCoords.data();
    std::uint32_t* index = mesh.indices.data();
    for (std::size_t j = 0; j < count; ++j)
    {
        for (int k = 0; k < 4; ++k)
            *texCoord++ = CornerTexCoords[k];
        const auto first = static_cast<std::uint32_t>(j * 4);
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            *index++ = first + corner;
    }
    mesh.fixedQuads = count;
}
