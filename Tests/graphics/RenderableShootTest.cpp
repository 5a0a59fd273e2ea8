/*
 * Steps a beam by hand, without a renderer, and checks the numbers that drive its animation.
 * SetBeam turns lengths into fractions of the beam and starts a sweep, Animate moves the offset
 * one step per call, and SetLaserBeam starts a pattern that loops without end. Setting the same
 * shape again must leave the running animation and the dirty flag alone, since callers may do so
 * each frame.
 */
#include "graphics/RenderableShoot.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RenderableShoot, EveryFieldStartsWithAValue)
{
    RenderableShoot beam;
    EXPECT_FALSE(beam.CastShadow);
    EXPECT_TRUE(beam.active);
    EXPECT_EQ(beam.mode, 0);
    EXPECT_EQ(beam.range, 0.0f);
    EXPECT_EQ(beam.thickness, 0.0f);
    EXPECT_EQ(beam.direction, 1);
    EXPECT_EQ(beam.waveStep, 0.1f);
    EXPECT_EQ(beam.rays, 1);
    EXPECT_EQ(beam.GetBeamMesh(), nullptr);
    EXPECT_STREQ(beam.GetTypeName(), "RenderableShoot");
}

TEST(RenderableShoot, SetBeamStartsASweepAtMinusTheRange)
{
    RenderableShoot beam;
    beam.SetBeam({0, 0, 0}, {0, 0, 100}, 1.0f, 10.0f, 2.0f, 6.25f, 25.0f, 1, 1);
    // Speed and range are divided by the length of 100: 6.25 gives 0.0625 and 25 gives 0.25. Both
    // are exact in binary, so the tests can compare with equality.
    EXPECT_EQ(beam.offsetSpeed, 0.0625f);
    EXPECT_EQ(beam.range, 0.25f);
    EXPECT_EQ(beam.offset, -0.25f);
    EXPECT_EQ(beam.wave, 1.0f);
    EXPECT_EQ(beam.animated, 1);
    EXPECT_TRUE(beam.dirty);

    beam.dirty = false;
    beam.Animate();
    // Speed and range differ here but do not count as a change of shape. The offset keeps the one
    // step already made: -0.25 + 0.0625 = -0.1875.
    beam.SetBeam({0, 0, 0}, {0, 0, 100}, 1.0f, 10.0f, 2.0f, 99.0f, 99.0f, 1, 1);
    EXPECT_FALSE(beam.dirty) << "same shape: the running sweep goes on";
    EXPECT_EQ(beam.offset, -0.1875f);
    beam.SetBeam({0, 0, 0}, {0, 0, 100}, 1.0f, 10.0f, 2.0f, 6.25f, 25.0f, 2, 1);
    EXPECT_TRUE(beam.dirty);
    EXPECT_EQ(beam.offset, -0.25f) << "a change restarts it";
}

TEST(RenderableShoot, ShotSweepsPastTheEndThenHides)
{
    RenderableShoot beam;
    beam.SetBeam({0, 0, 0}, {0, 0, 100}, 1.0f, 10.0f, 2.0f, 6.25f, 25.0f, 1, 1);
    // Twenty steps of 0.0625 from -0.25 end exactly at 1, which is not yet past the end, so the
    // direction still holds.
    for (int i = 0; i < 20; ++i)
        beam.Animate();
    EXPECT_EQ(beam.offset, 1.0f);
    EXPECT_EQ(beam.direction, 1);
    beam.Animate();
    EXPECT_EQ(beam.offset, 1.0625f);
    EXPECT_EQ(beam.direction, -1);
    EXPECT_TRUE(beam.active);
    // The direction is now -1, so this call hides the beam and also steps back from 1.0625 to 1.
    beam.Animate();
    EXPECT_FALSE(beam.active);
    EXPECT_EQ(beam.offset, 1.0f) << "the last step still runs";
}

TEST(RenderableShoot, WaveSwingsBetweenMinusOneAndOne)
{
    RenderableShoot beam;
    beam.SetBeam({0, 0, 0}, {0, 0, 1000}, 1.0f, 10.0f, 2.0f, 1.0f, 10.0f, 1, 2);
    float lowest = 1.0f;
    // With the default step of 0.1 a swing from 1 to -1 takes about 20 calls, so 60 calls include
    // the turns at both ends. The sweep itself covers only 0.06 of the beam and cannot end
    // meanwhile.
    for (int i = 0; i < 60; ++i)
    {
        beam.Animate();
        EXPECT_LE(beam.wave, 1.0f);
        EXPECT_GE(beam.wave, -1.0f);
        lowest = std::min(lowest, beam.wave);
    }
    EXPECT_EQ(lowest, -1.0f);
}

TEST(RenderableShoot, RangeLongerThanTheBeamStartsBelowMinusOne)
{
    RenderableShoot beam;
    // A range of 30 on a length of 10 is 3 beam lengths, so the start must not be clamped to -1.
    beam.SetBeam({0, 0, 0}, {0, 0, 10}, 1.0f, 1.0f, 1.0f, 1.0f, 30.0f, 1, 1);
    EXPECT_LT(beam.offset, -1.0f);
}

TEST(RenderableShoot, ZeroLengthShotHasFiniteValuesAndEnds)
{
    RenderableShoot beam;
    // Start and end coincide, so a plain division by the length would give infinite values, and
    // the sweep could never finish.
    beam.SetBeam({3, 3, 3}, {3, 3, 3}, 1.0f, 10.0f, 2.0f, 30.0f, 400.0f, 4, 1);
    EXPECT_TRUE(std::isfinite(beam.offsetSpeed));
    EXPECT_TRUE(std::isfinite(beam.range));
    EXPECT_TRUE(std::isfinite(beam.offset));
    for (int i = 0; i < 4 && beam.active; ++i)
        beam.Animate();
    EXPECT_FALSE(beam.active);
}

TEST(RenderableShoot, LaserSetEveryFrameRebuildsOnlyOnChange)
{
    RenderableShoot beam;
    beam.SetLaserBeam({0, 0, 0}, {0, 0, 10}, 1.0f);
    EXPECT_TRUE(beam.dirty);
    EXPECT_EQ(beam.animated, 0);
    EXPECT_EQ(beam.deviation, 10.0f);
    EXPECT_EQ(beam.offsetSpeed, 0.005f);
    // The test clears the flag itself, in place of the code that would rebuild the mesh.
    beam.dirty = false;
    beam.SetLaserBeam({0, 0, 0}, {0, 0, 10}, 1.0f);
    EXPECT_FALSE(beam.dirty);
    beam.SetLaserBeam({0, 0, 0}, {0, 0, 12}, 1.0f);
    EXPECT_TRUE(beam.dirty);
}

TEST(RenderableShoot, LaserPatternLoops)
{
    RenderableShoot beam;
    beam.SetLaserBeam({0, 0, 0}, {0, 0, 10}, 1.0f);
    // 201 steps of 0.005 add up to 1.005, which wraps round to 0.005. The tolerance covers float
    // rounding but is smaller than one step.
    for (int i = 0; i < 201; ++i)
        beam.Animate();
    EXPECT_NEAR(beam.offset, 0.005f, 1e-3f);
    EXPECT_TRUE(beam.active) << "a laser never hides itself";
}

TEST(RenderableShoot, EditorTextNamesTheBaseNames)
{
    RenderableShoot beam;
    beam.SetShaders("LaserD.vert", "LaserD.frag");
    // Unlike the text of a plain Renderable, this one lists no texture and no material values.
    EXPECT_EQ(beam.GetEditorText(), "RenderableShoot#mesh#suzanne.obj#vshader#LaserD.vert#fshader#LaserD.frag#");
}
