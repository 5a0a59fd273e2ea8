/*
 * Checks the frame clock, from its 60 Hz defaults through the wait in EndFrame to the rates it
 * derives. The tests set frameStart themselves before EndFrame, since the frame time is counted
 * from there.
 */
#include "core/FRC.h"

#include <gtest/gtest.h>

TEST(FRC, StartsWithTheSixtyHertzTarget)
{
    FRC frc;
    EXPECT_EQ(FRC::Get(), &frc);
    EXPECT_EQ(frc.name, "FRC");
    // The inverse of 1.0f / 60.0f widened to double: that float lies slightly above a sixtieth, so
    // the rate falls just short of 60.
    EXPECT_DOUBLE_EQ(frc.targetRate, 59.99999687075631);
    EXPECT_DOUBLE_EQ(frc.targetFrameTime, static_cast<double>(1.0f / 60.0f));
    EXPECT_EQ(frc.frameCount, 0u);
    EXPECT_TRUE(frc.limit);
}

TEST(FRC, ClearsThePointerWhenDestroyed)
{
    {
        FRC frc;
    }
    EXPECT_EQ(FRC::Get(), nullptr);
}

TEST(FRC, WithTheLimitOnNeverEndsBeforeTheTargetTime)
{
    FRC frc;
    frc.frameStart = FRC::GetTime();
    frc.EndFrame();
    EXPECT_GE(FRC::GetTime() - frc.frameStart, frc.targetFrameTime);
    EXPECT_GE(frc.frameTime, frc.targetFrameTime);
}

TEST(FRC, WithTheLimitOffReturnsAfterOneReading)
{
    FRC frc;
    frc.limit = false;
    frc.frameStart = FRC::GetTime();
    frc.EndFrame();
    EXPECT_LT(frc.frameTime, frc.targetFrameTime);
    EXPECT_EQ(frc.now - frc.frameStart, frc.frameTime);
}

TEST(FRC, FirstFrameMakesTheAverageTheRate)
{
    FRC frc;
    frc.frameStart = FRC::GetTime();
    frc.EndFrame();
    EXPECT_EQ(frc.frameCount, 1u);
    // With one frame counted, the total time is that frame's own time, so the average and the
    // current rate coincide.
    EXPECT_DOUBLE_EQ(frc.averageFrameRate, frc.frameRate);
    EXPECT_DOUBLE_EQ(frc.totalTime, frc.frameTime);
    EXPECT_DOUBLE_EQ(frc.frameRate, 1.0 / frc.frameTime);
}

TEST(FRC, TargetRateSetsTheFrameTime)
{
    FRC frc;
    frc.SetTargetRate(30);
    EXPECT_DOUBLE_EQ(frc.targetFrameTime, 1.0 / 30);
    EXPECT_DOUBLE_EQ(frc.targetRate, 30.0);
}

TEST(FRC, TimeGrowsAndIsInSeconds)
{
    const double first = FRC::GetTime();
    const double second = FRC::GetTime();
    EXPECT_GE(second, first);
    EXPECT_LT(second - first, 1.0);
}
