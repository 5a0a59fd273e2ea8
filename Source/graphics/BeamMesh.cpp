/*
 * Builds a beam's vertices as one or more rays, each a strip of point pairs, and hands them to
 * OpenGL. Build measures the beam, draws random sideways displacements for each ray and lays out a
 * straight strip or a spline. Regenerate later lays out curved rays again from those stored
 * displacements, scaled by a wave. Both send their points through AddPoint, which keeps vertices
 * and indices in step, and the GPU sees the result only after Upload.
 */
#include "graphics/BeamMesh.h"

#include "core/VectorHelpers.h"
#include "platform/Random.h"

#include <GL/glew.h>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace
{
// One draw of the component generator, after reseeding as every beam draw does.
float ReseededComponent()
{
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // The clock alone repeats within a second, so it is multiplied by a draw from the running
    // generator.
    Random::Seed(now * static_cast<std::uint32_t>(Random::Next()));
    return static_cast<float>(Random::Next()) / 32767.0f * 10.0f - 5.0f;
}
}

glm::vec3 RandomPerpendicular(const glm::vec3& direction)
{
    float lengthSquared = glm::dot(direction, direction);
    if (lengthSquared == 0.0f)
        return glm::vec3(0.0f, 1.0f, 0.0f);
    // A draw along the direction has no perpendicular part; such draws are rare, but bounded all the same.
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        glm::vec3 r(ReseededComponent(), ReseededComponent(), ReseededComponent());
        // Takes away the part of r along the direction. For direction (2, 0, 0) and r (1, 3, 4)
        // the factor is 2 / 4, leaving (0, 3, 4), which normalises to (0, 0.6, 0.8).
        glm::vec3 v = r - direction * (glm::dot(r, direction) / lengthSquared);
        if (v != glm::vec3(0.0f))
            return NormalizeVec3(v);
    }
    // The axis of the smaller of x and y is never parallel to the direction, so the cross product
    // has a length.
    glm::vec3 axis = std::abs(direction.x) < std::abs(direction.y) ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return NormalizeVec3(glm::cross(direction, axis));
}

float CurvedSegmentCount(float length, float segmentLength)
{
    float a = segmentLength == 0.0f ? 1.0f : length / segmentLength;
    return std::max(a, 4.0f);
}

// BuildCurved and Regenerate pass at least 4 segments, so the divisor is 3 or more: 4 segments
// give 200 / 3, cut to 66 points, and 5 give 50.
int PointsPerSpan(float segmentCount)
{
    // Past 201 segments the whole part of the division is 0, which would leave every span empty.
    return std::max(1, static_cast<int>(static_cast<float>(BeamMesh::CurvePoints) / (segmentCount - 1.0f)));
}

BeamMesh::~BeamMesh()
{
    if (vertexArray == 0)
        return;
    unsigned buffers[3] = {positionBuffer, indexBuffer, texCoordBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void BeamMesh::Clear()
{
    positions.clear();
    texCoords.clear();
    indices.clear();
}

void BeamMesh::Build(const glm::vec3& start, const glm::vec3& end, float s, float deviation)
{
    Clear();
    length = glm::length(end - start);
    segmentCount = s == 0.0f ? 1.0f : length / s;
    segmentLength = s;
    // A negative ray count would turn into a huge size, so it becomes 0. Clear leaves these lists
    // alone, which lets Regenerate reuse them.
    displacements.assign(static_cast<std::size_t>(std::max(rays, 0)), {});
    if (mode != 0 && mode != 1 && mode != 2)
        return;
    for (auto& list : displacements)
    {
        if (mode == 0)
            BuildStraight(start, end, deviation, list);
        else
            BuildCurved(start, end, deviation, list);
    }
}

void BeamMesh::AddPoint(const glm::vec3& point, float u, bool firstOfRay)
{
    // Past the limit a point and its triangles are dropped together, so no index wraps round 16
    // bits.
    if (positions.size() + 2 > MaxEntries)
        return;
    positions.push_back(point);
    positions.push_back(point);
    texCoords.emplace_back(u, 1.0f);
    texCoords.emplace_back(u, 0.0f);
    if (firstOfRay)
        return;
    // Joins this pair to the one before. At the first ray's second point m is 3 and the triangles
    // are 0 1 3 and 0 3 2. A ray's first point returns above, so rays stay unconnected.
    auto m = static_cast<std::uint16_t>(positions.size() - 1);
    const std::uint16_t triangles[6] = {std::uint16_t(m - 3), std::uint16_t(m - 2), m,
                                        std::uint16_t(m - 3), m, std::uint16_t(m - 1)};
    indices.insert(indices.end(), std::begin(triangles), std::end(triangles));
}

void BeamMesh::BuildStraight(const glm::vec3& start, const glm::vec3& end, float deviation,
                             std::vector<glm::vec3>& list)
{
    const float a = segmentCount;
    // Coinciding ends give a count of 0 when the segment length is not 0; the zero step avoids
    // dividing by it.
    const glm::vec3 step = a == 0.0f ? glm::vec3(0.0f) : (end - start) / a;
    AddPoint(end, 1.0f, true);
    list.emplace_back(0.0f);
    for (int k = 1; static_cast<float>(k) < a; ++k)
    {
        glm::vec3 d = RandomFloat(-deviation, deviation) * RandomPerpendicular(step);
        list.push_back(d);
        AddPoint(end - static_cast<float>(k) * step + d, static_cast<float>(k) / a, false);
    }
    AddPoint(start, 0.0f, false);
    list.emplace_back(0.0f);
}

void BeamMesh::BuildCurved(const glm::vec3& start, const glm::vec3& end, float deviation,
                           std::vector<glm::vec3>& list)
{
    const float a = std::max(segmentCount, 4.0f);
    const glm::vec3 step = (end - start) / a;
    std::vector<glm::vec3> control{start};
    list.emplace_back(0.0f);
    // A fractional count leaves a shorter last stretch: 4.5 gives inner points at 1 to 4 steps,
    // then the end half a step on.
    for (int k = 1; static_cast<float>(k) < a; ++k)
    {
        glm::vec3 d = RandomFloat(-deviation, deviation) * RandomPerpendicular(step);
        // Entry k belongs to control point k, with zeros for both ends; Regenerate relies on that
        // numbering.
        list.push_back(d);
        control.push_back(start + static_cast<float>(k) * step + d);
    }
    control.push_back(end);
    list.emplace_back(0.0f);
    AddSpline(control, PointsPerSpan(a), 1.0f, -0.005f);
}

void BeamMesh::Regenerate(const glm::vec3& start, const glm::vec3& end, float wave)
{
    if (mode != 1 && mode != 2)
        return;
    Clear();
    length = glm::length(end - start);
    const float a = CurvedSegmentCount(length, segmentLength);
    segmentCount = a;
    const glm::vec3 step = (end - start) / a;
    for (int ray = 0; ray < rays; ++ray)
    {
        const std::vector<glm::vec3>* list =
            static_cast<std::size_t>(ray) < displacements.size() ? &displacements[ray] : nullptr;
        std::vector<glm::vec3> control{start};
        for (int k = 1; static_cast<float>(k) < a; ++k)
        {
            // A beam that has grown can have more points than stored displacements; the extra ones
            // stay on the straight line. A wave of 0 flattens the ray, 1 gives the built offsets
            // and -1 mirrors them.
            glm::vec3 d = list && static_cast<std::size_t>(k) < list->size() ? (*list)[k] : glm::vec3(0.0f);
            control.push_back(start + static_cast<float>(k) * step + wave * d);
        }
        control.push_back(end);
        AddSpline(control, PointsPerSpan(a), 0.0f, 0.005f);
    }
}

// Needs at least three control points; the minimum of 4 segments gives five. The first and last
// spans repeat their end point as the missing neighbour. A du of 0.005 is 1 / CurvePoints, so
// about 200 points cover the texture once.
void BeamMesh::AddSpline(const std::vector<glm::vec3>& c, int n, float u, float du)
{
    const int X = static_cast<int>(c.size()) - 1;
    bool first = true;
    auto add = [&](const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, int j) {
        u += du;
        AddPoint(glm::catmullRom(p0, p1, p2, p3, static_cast<float>(j) / static_cast<float>(n)), u, first);
        first = false;
    };
    for (int j = 0; j < n; ++j)
        add(c[0], c[0], c[1], c[2], j);
    for (int i = 1; i < X - 2; ++i)
        for (int j = 0; j < n; ++j)
            add(c[i - 1], c[i], c[i + 1], c[i + 2], j);
    for (int j = 0; j <= n; ++j)
        add(c[X - 2], c[X - 1], c[X], c[X], j);
}

void BeamMesh::CreateGLObjects()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &positionBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenBuffers(1, &texCoordBuffer);
}

void BeamMesh::Upload()
{
    if (vertexArray == 0)
        CreateGLObjects();
    // The vertex array records the attribute layouts and the index buffer bound below, so it must
    // be bound first.
    glBindVertexArray(vertexArray);
    // An empty array is skipped, and its buffer keeps what the last upload put there.
    if (!positions.empty())
    {
        glBindBuffer(GL_ARRAY_BUFFER, positionBuffer);
        glBufferData(GL_ARRAY_BUFFER, positions.size() * sizeof(glm::vec3), positions.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
    }
    if (!texCoords.empty())
    {
        glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer);
        glBufferData(GL_ARRAY_BUFFER, texCoords.size() * sizeof(glm::vec2), texCoords.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
    }
    if (!indices.empty())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(), GL_STATIC_DRAW);
    }
}
