#include "particles/ParticleQuads.h"

#include "particles/ParticleRandom.h"
#include "particles/ParticleSystemSettings.h"

#include <glm/geometric.hpp>

#include <cmath>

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
            glm::vec2 corner(Corners[k].x * c - Corners[k].y * s, Corners[k].x * s + Corners[k].y * c);
            ParticleVertex& vertex = record.vertices[j * 4 + k];
            vertex.position = particle.position + particle.size * (corner.x * axes.right + corner.y * axes.up);
            vertex.color = particle.color;
            vertex.texCoord = CornerTexCoords[k];
        }
    }
}
