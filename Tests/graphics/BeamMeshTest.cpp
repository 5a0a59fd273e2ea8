/*
 * Checks the geometry of a beam strip without a renderer: point counts, texture coordinates,
 * indices and the random sideways bends. Build draws the bends and stores them as displacements,
 * and Regenerate reuses them with a new strength. Mode 0 gives a straight strip that runs from the
 * end to the start, while the curved strips of mode 1 run from start to end.
 */
#include "graphics/BeamMesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<BeamMesh> Built(int mode, int rays, const glm::vec3& start, const glm::vec3& end, float segment,
                                float deviation)
{
    // Mode and ray count are set first because Build shapes the strip from them.
    auto m = std::make_unique<BeamMesh>();
    m->mode = mode;
    m->rays = rays;
    m->Build(start, end, segment, deviation);
    return m;
}

// An empty mesh also counts as finite, so callers that expect geometry must check for it
// separately.
bool AllFinite(const BeamMesh& m)
{
    for (const glm::vec3& p : m.positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    return true;
}
}

TEST(BeamMesh, LaserSegmentIsOneQuadFromEndToStart)
{
    // Segment length 0 gives a single segment. It has no inner points, so the deviation of 10
    // bends nothing.
    auto m = Built(0, 1, {0, 0, 0}, {0, 0, 10}, 0.0f, 10.0f);
    ASSERT_EQ(m->positions.size(), 4u);
    EXPECT_EQ(m->positions[0], glm::vec3(0, 0, 10));
    // Both vertices of a pair share one position and differ only in v; the mesh itself holds no
    // width.
    EXPECT_EQ(m->positions[1], glm::vec3(0, 0, 10));
    EXPECT_EQ(m->positions[2], glm::vec3(0, 0, 0));
    EXPECT_EQ(m->positions[3], glm::vec3(0, 0, 0));
    const glm::vec2 uvs[4] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->texCoords[i], uvs[i]);
    EXPECT_EQ(m->indices, (std::vector<std::uint16_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(m->segmentCount, 1.0f);
    EXPECT_EQ(m->length, 10.0f);
}

TEST(BeamMesh, StraightBeamRunsFromTheEndWithGrowingU)
{
    auto m = Built(0, 1, {0, 0, 0}, {0, 0, 100}, 10.0f, 0.0f);
    // 100 / 10 gives 10 segments and 11 points, with two vertices each.
    ASSERT_EQ(m->positions.size(), 22u) << "end, nine inner points, start";
    EXPECT_EQ(m->texCoords.front().x, 1.0f);
    EXPECT_FLOAT_EQ(m->texCoords[2].x, 0.1f) << "the first inner point, next to the end, has u = 1/a";
    EXPECT_EQ(m->texCoords.back().x, 0.0f);
    EXPECT_NEAR(m->positions[2].z, 90.0f, 1e-4f);
    EXPECT_EQ(m->positions.back(), glm::vec3(0, 0, 0));
    EXPECT_EQ(m->indices.size(), 10u * 6u);
    EXPECT_EQ(m->displacements.size(), 1u);
    EXPECT_EQ(m->displacements[0].size(), 11u);
}

TEST(BeamMesh, CurvedPointCounts)
{
    struct Case
    {
        float length, segment;
        int rays;
        std::size_t pointsPerRay;
    };
    // There is one span fewer than segments: 10 segments give 9 spans of 22 points, and 4 segments
    // give 3 spans of 66. One extra point in the last span makes 199 both times.
    const Case cases[] = {
        {100, 10, 1, 199},  // 11 control points, 22 points a span: 22 + 7 x 22 + 23
        {30, 10, 1, 199},   // shorter than four segments: still four, 66 points a span
        {100, 10, 4, 199},  // every ray is its own strip
        {50, 0, 1, 199},    // segment length 0: one segment, raised to four
        {1000, 1, 1, 1000}, // past 201 segments every span keeps one point: 1 + 997 + 2
    };
    for (const Case& c : cases)
    {
        auto m = Built(1, c.rays, {0, 0, 0}, {0, 0, c.length}, c.segment, 2.0f);
        EXPECT_EQ(m->positions.size(), 2 * c.pointsPerRay * c.rays) << c.length << "/" << c.segment;
        // Each ray has one quad fewer than points, since no quad joins one ray to the next.
        EXPECT_EQ(m->indices.size(), 6 * (c.pointsPerRay - 1) * c.rays);
        EXPECT_EQ(m->displacements.size(), static_cast<std::size_t>(c.rays));
        EXPECT_NEAR(m->positions.back().z, c.length, 1e-3f) << "the last span ends exactly at the end";
        EXPECT_NEAR(m->texCoords.front().x, 0.995f, 1e-6f);
    }
}

TEST(BeamMesh, DisplacementsArePerpendicularAndWithinTheDeviation)
{
    const glm::vec3 start(1, 2, 3), end(41, 2, 33);
    auto m = Built(1, 2, start, end, 5.0f, 3.0f);
    const glm::vec3 along = glm::normalize(end - start);
    for (const auto& list : m->displacements)
    {
        // The first and last displacement are zero, which keeps the beam attached to its two end
        // points.
        EXPECT_EQ(list.front(), glm::vec3(0.0f));
        EXPECT_EQ(list.back(), glm::vec3(0.0f));
        for (const glm::vec3& d : list)
        {
            EXPECT_NEAR(glm::dot(d, along), 0.0f, 1e-4f);
            EXPECT_LE(glm::length(d), 3.0f + 1e-4f);
        }
    }
}

TEST(BeamMesh, RegenerateSwingsTheStoredBendsWithoutNewDraws)
{
    const glm::vec3 start(0, 0, 0), end(0, 0, 100);
    auto m = Built(2, 1, start, end, 10.0f, 4.0f);
    // A copy is needed because Regenerate overwrites the positions.
    const std::vector<glm::vec3> built = m->positions;
    m->Regenerate(start, end, 1.0f);
    ASSERT_EQ(m->positions.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_NEAR(glm::length(m->positions[i] - built[i]), 0.0f, 1e-4f) << "wave 1: the built shape";
    EXPECT_NEAR(m->texCoords.front().x, 0.005f, 1e-6f) << "u grows from 0 when regenerated";
    EXPECT_GT(m->texCoords.back().x, m->texCoords.front().x);

    m->Regenerate(start, end, 0.0f);
    // The beam lies on the z axis, so the length of x and y is its distance from the straight
    // line.
    for (const glm::vec3& p : m->positions)
        EXPECT_NEAR(glm::length(glm::vec2(p.x, p.y)), 0.0f, 1e-4f) << "wave 0: the straight line";
}

TEST(BeamMesh, DegenerateInputsBuildFiniteOrEmptyStrips)
{
    for (int mode : {0, 1, 2})
    {
        // With equal end points there is no direction to normalise, which could fill the strip
        // with NaN.
        auto m = Built(mode, 1, {5, 5, 5}, {5, 5, 5}, 10.0f, 2.0f);
        EXPECT_TRUE(AllFinite(*m)) << "mode " << mode << " with start equal to end";
        EXPECT_FALSE(m->positions.empty());
        m->Regenerate({5, 5, 5}, {5, 5, 5}, 0.5f);
        EXPECT_TRUE(AllFinite(*m));
    }
    auto unknown = Built(3, 1, {0, 0, 0}, {0, 0, 10}, 1.0f, 1.0f);
    EXPECT_TRUE(unknown->positions.empty()) << "an unknown mode draws nothing";
    EXPECT_TRUE(unknown->indices.empty());
}

TEST(BeamMesh, StripStaysWithinSixteenBitIndices)
{
    // Unlimited, 100000 segments with 8 rays and two vertices a point would need about 1.6 million
    // vertices, far beyond the 65536 a 16-bit index can address.
    auto m = Built(1, 8, {0, 0, 0}, {0, 0, 100000}, 1.0f, 1.0f);
    EXPECT_LE(m->positions.size(), BeamMesh::MaxEntries);
    for (std::uint16_t i : m->indices)
        EXPECT_LT(i, m->positions.size());
}

TEST(BeamMesh, RandomPerpendicularIsAUnitNormal)
{
    // A zero direction has no perpendicular, so a fixed unit vector is returned instead.
    EXPECT_EQ(RandomPerpendicular(glm::vec3(0.0f)), glm::vec3(0, 1, 0));
    // The directions are not all of unit length: the result must be normalised whatever the
    // input's length.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, 3}, {1, 2, 3}, {-4, 0.5f, 0}};
    for (const glm::vec3& d : directions)
    {
        glm::vec3 v = RandomPerpendicular(d);
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(v, d), 0.0f, 1e-4f);
    }
}
