#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

struct ParticleSystemSettings;

/// The drawing arrays of one emitter record and the GL objects they are streamed into.
/// The arrays are filled on the CPU; the GL objects are made by the first upload (main thread).
class ParticleMesh
{
public:
    ParticleMesh() = default;
    ~ParticleMesh();
    ParticleMesh(const ParticleMesh&) = delete;
    ParticleMesh& operator=(const ParticleMesh&) = delete;

    /// Empties the four arrays.
    void Clear();
    /// Appends the record's quads; the emission position is added to every corner when asked.
    void AppendRecord(const ParticleSystemSettings& record, bool addEmissionPosition);
    /// Sends the arrays to the GL buffers, making the vertex array and buffers on the first call.
    void Upload();

    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint32_t> indices;
    unsigned vertexArray = 0;
    unsigned positionBuffer = 0;
    unsigned colorBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned texCoordBuffer = 0;
    int blendingType = 0;
    /// The number of quads whose fixed texture coordinates and indices (WriteFixedQuadParts) the two
    /// arrays hold; 0 after anything else has written them.
    std::size_t fixedQuads = 0;
};
