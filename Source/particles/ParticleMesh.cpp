/*
 * Gathers particle quads in CPU arrays and streams them to GL buffers. Clear comes before
 * AppendRecord when old quads must go, since appending adds to what is there, and Upload sends the
 * result. The first Upload creates the GL objects and the destructor deletes them, so both need a
 * current GL context.
 */
#include "particles/ParticleMesh.h"

#include "particles/ParticleSystemSettings.h"

#include <GL/glew.h>

#include <algorithm>

namespace
{
const glm::vec2 CornerTexCoords[4] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};

template <typename T>
void UploadAttribute(unsigned buffer, unsigned location, int components, const std::vector<T>& data)
{
    // Empty data leaves the buffer and its attribute as they were.
    if (data.empty())
        return;
    // Has to precede the pointer call, which ties the attribute to the buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Streamed anew every drawn frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(location);
}
}

ParticleMesh::~ParticleMesh()
{
    if (vertexArray == 0)
        return;
    unsigned buffers[4] = {positionBuffer, colorBuffer, indexBuffer, texCoordBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void ParticleMesh::Clear()
{
    positions.clear();
    colors.clear();
    texCoords.clear();
    indices.clear();
    fixedQuads = 0;
}

void ParticleMesh::AppendRecord(const ParticleSystemSettings& record, bool addEmissionPosition)
{
    // The shorter array sets the limit, so a record whose vertices were built for fewer particles
    // is not read past its end.
    std::size_t count = std::min(record.particles.size(), record.vertices.size() / 4);
    fixedQuads = 0;
    positions.reserve(positions.size() + count * 4);
    colors.reserve(colors.size() + count * 4);
    texCoords.reserve(texCoords.size() + count * 4);
    indices.reserve(indices.size() + count * 6);
    for (std::size_t j = 0; j < count; ++j)
    {
        glm::vec3 offset = addEmissionPosition ? record.particles[j].emissionPosition : glm::vec3(0.0f);
        // Indices count from the corners already present: with one quad in the arrays, first is 4
        // and the triangles are 4, 5, 6 and 4, 6, 7.
        auto first = static_cast<std::uint32_t>(positions.size());
        for (int k = 0; k < 4; ++k)
        {
            const ParticleVertex& vertex = record.vertices[j * 4 + k];
            positions.push_back(vertex.position + offset);
            colors.push_back(vertex.color);
            texCoords.push_back(CornerTexCoords[k]);
        }
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
    }
}

void ParticleMesh::Upload()
{
    if (vertexArray == 0)
    {
        glGenVertexArrays(1, &vertexArray);
        unsigned buffers[4] = {};
        glGenBuffers(4, buffers);
        positionBuffer = buffers[0];
        colorBuffer = buffers[1];
        indexBuffer = buffers[2];
        texCoordBuffer = buffers[3];
    }
    // The vertex array stores the attribute setup and the index buffer binding, so it must be
    // bound before either is set.
    glBindVertexArray(vertexArray);
    UploadAttribute(positionBuffer, 0, 3, positions);
    UploadAttribute(colorBuffer, 1, 4, colors);
    UploadAttribute(texCoordBuffer, 2, 2, texCoords);
    if (!indices.empty())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
    }
}
