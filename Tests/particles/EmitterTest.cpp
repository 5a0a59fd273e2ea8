/*
 * Checks that particle emitters fill a particle with a position, velocity, lifetime and age that
 * fit their shape. Emit writes into a particle the caller owns; tests whose results depend on
 * random draws seed the shared generator first, which keeps them repeatable. One test runs a table
 * of factories and predicates over many draws, while others collapse the ranges to get exact
 * results. The spiral also steers its particle after birth, through UpdateParticle.
 */
#include "particles/CubeEmitter.h"
#include "particles/LineEmitter.h"
#include "particles/Particle.h"
#include "particles/ParticleRandom.h"
#include "particles/SphereEmitter.h"
#include "particles/SpiralEmitter.h"
#include "particles/WindEmitter.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr int Draws = 500;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}

TEST(RandomInRange, EqualBoundsGiveThatBoundAndReversedBoundsDrawInTheSameInterval)
{
    Random::Seed(7);
    for (int i = 0; i < Draws; ++i)
    {
        EXPECT_EQ(RandomInRange(2.5f, 2.5f), 2.5f);
        float reversed = RandomInRange(3.0f, -1.0f);
        EXPECT_GE(reversed, -1.0f);
        EXPECT_LE(reversed, 3.0f);
    }
}

TEST(RandomUnitVector, PointsIntoEveryOctantWithUnitLength)
{
    Random::Seed(11);
    int octants[8] = {};
    for (int i = 0; i < Draws; ++i)
    {
        glm::vec3 v = RandomUnitVector();
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
        // Each positive axis adds its own bit: signs (+, -, +) count in octant 1 + 4 = 5. An even
        // spread gives about 62 of the 500 draws to each octant, so an empty one points to a sign
        // that is not drawn.
        ++octants[(v.x > 0) + 2 * (v.y > 0) + 4 * (v.z > 0)];
    }
    for (int count : octants)
        EXPECT_GT(count, 0);
}

// Every shape: each birth lies inside the shape, with the lifetime and speed in range and age 0.
TEST(ParticleEmitter, BirthsLieInsideEachShape)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ParticleEmitter>()> make;
        std::function<bool(const Particle&)> inside;
        float minLifetime, maxLifetime;
    };
    const glm::vec3 origin(1.0f, 2.0f, 3.0f);
    Case cases[] = {
        {"cube", [&] { return std::make_unique<CubeEmitter>(-1, 1, 0, 2, -3, -2, 4, 5, 1, 2, origin); },
         [&](const Particle& p) {
             // The depth range of -3 to -2 excludes 0, so d cannot vanish and the dot product can
             // test that the velocity points away from the origin. The speed limits have a small
             // margin for rounding.
             glm::vec3 d = p.position - origin;
             float speed = glm::length(p.velocity);
             return d.x >= -1 && d.x <= 1 && d.y >= 0 && d.y <= 2 && d.z >= -3 && d.z <= -2 && speed >= 4 - 1e-3f &&
                    speed <= 5 + 1e-3f && glm::dot(p.velocity, d) > 0;
         },
         1, 2},
        {"sphere", [&] { return std::make_unique<SphereEmitter>(2, 3, 0, 180, 0, 360, 1, 1, 3, 4, origin); },
         [&](const Particle& p) {
             float r = glm::length(p.position - origin);
             return r >= 2 - 1e-4f && r <= 3 + 1e-4f && std::fabs(glm::length(p.velocity) - 1) < 1e-4f;
         },
         3, 4},
        {"line", [&] { return std::make_unique<LineEmitter>(glm::vec3(1, 0, 0), glm::vec3(3, 0, 0), 2, 2, 1, 1, origin); },
         [&](const Particle& p) {
             // Both end points lie at positive x, so flying away from the origin means +2 along x.
             glm::vec3 d = p.position - origin;
             return d.x >= 1 && d.x <= 3 && d.y == 0 && d.z == 0 && std::fabs(p.velocity.x - 2) < 1e-4f;
         },
         1, 1},
        {"wind", [&] { return std::make_unique<WindEmitter>(4.0f, 2.0f, glm::vec3(0, 0, 2), origin); },
         [&](const Particle& p) {
             // The direction (0, 0, 2) has length 2; used without normalising, it would give
             // speeds of 340 to 540 instead of 170 to 270. Births spread over a flat rectangle
             // across the wind.
             glm::vec3 d = p.position - origin;
             return d.x >= -4 && d.x <= 4 && d.y >= -2 && d.y <= 2 && d.z == 0 && p.velocity.z >= 170 &&
                    p.velocity.z <= 270;
         },
         2, 5},
    };
    Random::Seed(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto emitter = c.make();
        for (int i = 0; i < Draws; ++i)
        {
            Particle particle;
            // A stale age shows that Emit resets it.
            particle.age = 9.0f;
            emitter->Emit(particle, 5.0f, 6.0f, 7.0f);
            ASSERT_TRUE(c.inside(particle)) << "draw " << i;
            EXPECT_EQ(particle.age, 0.0f);
            EXPECT_GE(particle.lifetime, c.minLifetime);
            EXPECT_LE(particle.lifetime, c.maxLifetime);
            // emissionPosition keeps the three arguments of Emit, whereas the position is built
            // from the emitter's origin.
            ExpectNear(particle.emissionPosition, glm::vec3(5, 6, 7));
            // Emit does not mark the particle as alive.
            EXPECT_FALSE(particle.alive);
        }
    }
}

TEST(ParticleEmitter, DegenerateShapesEmitAtTheOriginWithoutVelocity)
{
    const glm::vec3 origin(0.0f, 5.0f, 0.0f);
    // Without extent there is no outward direction, and normalising a zero vector would give NaN.
    // The velocity must be zero despite the speed of 3.
    CubeEmitter cube(0, 0, 0, 0, 0, 0, 3, 3, 1, 1, origin);
    WindEmitter vertical(3.0f, 3.0f, glm::vec3(0, 1, 0), origin);
    WindEmitter still(3.0f, 3.0f, glm::vec3(0, 0, 0), origin);
    Random::Seed(5);
    for (int i = 0; i < 50; ++i)
    {
        Particle p;
        cube.Emit(p, 0, 0, 0);
        ExpectNear(p.position, origin);
        ExpectNear(p.velocity, glm::vec3(0));
        vertical.Emit(p, 0, 0, 0);
        ExpectNear(p.position, origin);
        still.Emit(p, 0, 0, 0);
        ExpectNear(p.position, origin);
        ExpectNear(p.velocity, glm::vec3(0));
    }
}

TEST(LineEmitter, PointsAreRelativeToTheOriginAndSetPointsMovesThem)
{
    LineEmitter line(glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), 2, 2, 1, 1, glm::vec3(0, 5, 0));
    Random::Seed(9);
    for (int i = 0; i < 50; ++i)
    {
        Particle p;
        line.Emit(p, 0, 0, 0);
        EXPECT_EQ(p.position.y, 5.0f);
        EXPECT_EQ(p.velocity.y, 0.0f);
        // The sign depends on the side of the middle, so only the size is compared: 2, or 0 at the
        // middle, where there is no direction.
        EXPECT_NEAR(std::fabs(p.velocity.x), std::fabs(p.position.x) < 1e-4f ? 0.0f : 2.0f, 1e-4f);
    }
    // Both ends become (0, 1, 0) relative to the origin (0, 5, 0), so the birth is at (0, 6, 0)
    // and moves up at 2.
    line.SetPoints(0, 1, 0, 0, 1, 0);
    Particle p;
    line.Emit(p, 0, 0, 0);
    ExpectNear(p.position, glm::vec3(0, 6, 0));
    ExpectNear(p.velocity, glm::vec3(0, 2, 0));
}

TEST(SphereEmitter, InclinationIsMeasuredFromPlusZ)
{
    // Inclination 90 and azimuth 0 point along +X: 2 * (1, 0, 0) + (0, 1, 0) = (2, 1, 0).
    SphereEmitter equator(2, 2, 90, 90, 0, 0, 3, 3, 1, 1, glm::vec3(0, 1, 0));
    // At inclination 0 the azimuth has no effect, so its full range still gives one exact point.
    SphereEmitter pole(1, 1, 0, 0, 0, 360, 1, 1, 1, 1, glm::vec3(0));
    Particle p;
    equator.Emit(p, 0, 0, 0);
    ExpectNear(p.position, glm::vec3(2, 1, 0));
    ExpectNear(p.velocity, glm::vec3(3, 0, 0));
    pole.Emit(p, 0, 0, 0);
    ExpectNear(p.position, glm::vec3(0, 0, 1));
}

TEST(WindEmitter, NormalisesItsDirectionOnTheFirstEmission)
{
    WindEmitter wind(1.0f, 1.0f, glm::vec3(0, 0, 2), glm::vec3(0));
    Particle p;
    wind.Emit(p, 0, 0, 0);
    // Emit changes the emitter's own field, from length 2 to length 1.
    ExpectNear(wind.direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(wind.minSpeed, 170.0f);
    EXPECT_EQ(wind.maxLifetime, 5.0f);
}

TEST(SpiralEmitter, SteersTheParticleTowardsItsPointOnTheSpiral)
{
    SpiralEmitter spiral;
    // Equal bounds leave no spread in the gain, so the steering below has exact results.
    spiral.minGain = spiral.maxGain = 1.0f;
    spiral.minLifetime = 10.0f;
    spiral.maxLifetime = 15.0f;
    spiral.origin = glm::vec3(0, -10, 0);
    Random::Seed(4);
    Particle p;
    spiral.Emit(p, 0, 0, 0);
    ExpectNear(p.position, glm::vec3(0, -10, 0));
    EXPECT_GE(p.spiralFactors[2], 1.3f);
    EXPECT_LE(p.spiralFactors[2], 1.7f);
    EXPECT_GE(p.spiralFactors[5], 1.7f);
    EXPECT_LE(p.spiralFactors[5], 2.1f);

    // Fixed factors: age 1, k 2, rx = rz = 1.5, h 1 give the target (-1.2484, 2, 2.7279).
    float fixed[6] = {1, 1, 1.5f, 1.5f, 1, 2};
    // Replaces the random factors. With an angle of 2 * 1 = 2 the target is x = 1.5 * 2 * cos 2 =
    // -1.2484, y = 1 * 2 = 2 and z = 1.5 * 2 * sin 2 = 2.7279.
    std::copy(fixed, fixed + 6, p.spiralFactors);
    p.age = 1.0f;
    p.position = glm::vec3(0);
    spiral.UpdateParticle(p, 0.016f);
    // With gain 1 and the particle at zero, the velocity equals the target. The emitter's origin
    // is not added, or y would be -8.
    ExpectNear(p.velocity, glm::vec3(-1.2484f, 2.0f, 2.7279f), 1e-3f);
    p.spiralGain = 0.0f;
    spiral.UpdateParticle(p, 0.016f);
    ExpectNear(p.velocity, glm::vec3(0));
}
