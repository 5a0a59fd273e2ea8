/*
 * Checks the Ease function alone, with no object or manager involved. A table holds each curve's
 * values at the quarters of a unit run, and most tests loop over it, rescaling or mirroring those
 * numbers to get what they expect. The remaining tests cover times outside the run, runs of no
 * length and type numbers without a curve.
 */
#include "tweens/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A new curve needs only a row in Cases to be covered by all the tests that loop over the table.
struct EaseCase
{
    int ease;
    float at[5]; // values at t = 0, 1/4, 1/2, 3/4, 1 of a run from 0 to 1 over 1 s
};

// Penner's curves, worked out by hand from their published forms.
const std::vector<EaseCase> Cases = {
    {EaseType::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::QuadIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {EaseType::QuadOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {EaseType::QuadInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {EaseType::CubicIn, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {EaseType::CubicOut, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {EaseType::CubicInOut, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {EaseType::SineIn, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {EaseType::SineOut, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {EaseType::SineInOut, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {EaseType::ExpoIn, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {EaseType::ExpoOut, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {EaseType::ExpoInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::CircIn, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {EaseType::CircOut, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {EaseType::CircInOut, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {EaseType::BounceIn, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {EaseType::BounceOut, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {EaseType::BounceInOut, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

// The index matches EaseCase::at, so Quarters[i] is the time at which at[i] is expected.
const float Quarters[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
}

TEST(Ease, EveryCurveAtTheQuartersOfAUnitRun)
{
    for (const EaseCase& c : Cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Ease(c.ease, Quarters[i], 0.0f, 1.0f, 1.0f, LoopType::Once, false), c.at[i], 2e-6f)
                << "ease " << c.ease << " at " << Quarters[i];
}

// For example QuadIn one second into the four gives 2 + 8 * 0.0625 = 2.5. The tolerance is ten
// times that of the unit run because the change of 8 enlarges rounding errors as well.
TEST(Ease, EveryCurveScalesToItsStartChangeAndDuration)
{
    // From 2 to 10 over 4 s: b + c * the unit curve at t / d.
    for (const EaseCase& c : Cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Ease(c.ease, 4.0f * Quarters[i], 2.0f, 8.0f, 4.0f, LoopType::Once, false), 2.0f + 8.0f * c.at[i],
                        2e-5f)
                << "ease " << c.ease << " at " << Quarters[i];
}

TEST(Ease, StartsAndEndsExactlyOnTheirValues)
{
    for (const EaseCase& c : Cases)
    {
        // The fourth argument is a change, not an end value: the run starts at 3 and ends at 3 +
        // (-7) = -4.
        EXPECT_FLOAT_EQ(Ease(c.ease, 0.0f, 3.0f, -7.0f, 0.6f, LoopType::Once, false), 3.0f) << c.ease;
        EXPECT_FLOAT_EQ(Ease(c.ease, 0.6f, 3.0f, -7.0f, 0.6f, LoopType::Once, false), -4.0f) << c.ease;
    }
}

// On the way back the value is the end minus the curve's progress, so QuadIn at a quarter gives 1
// - 0.0625 = 0.9375. It is not the forward curve played in reverse, which would give 0.5625 there.
TEST(Ease, PingPongOnItsWayBackRunsTheSameCurveFromTheEnd)
{
    for (const EaseCase& c : Cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Ease(c.ease, Quarters[i], 0.0f, 1.0f, 1.0f, LoopType::PingPong, true), 1.0f - c.at[i], 2e-6f)
                << c.ease;
    // The back flag means nothing to other loop types.
    EXPECT_FLOAT_EQ(Ease(EaseType::Linear, 0.25f, 0.0f, 1.0f, 1.0f, LoopType::Loop, true), 0.25f);
}

TEST(Ease, TypesWithoutACurveGiveTheDuration)
{
    // The expected 2.5 is the duration argument; the start of 5 and the change of 9 play no part.
    for (int ease : {16, 17, 18, 22, 23, 40, -1})
        EXPECT_FLOAT_EQ(Ease(ease, 0.3f, 5.0f, 9.0f, 2.5f, LoopType::Once, false), 2.5f) << ease;
}

// A frame can overshoot the end of a run. The circular curves are the delicate ones, since their
// usual form takes the root of 1 - t * t, which is negative at t = 1.01.
TEST(Ease, NoCurveGivesNaNOutsideItsRun)
{
    for (const EaseCase& c : Cases)
        for (float t : {-0.5f, -0.01f, 1.01f, 1.5f, 3.0f})
            EXPECT_TRUE(std::isfinite(Ease(c.ease, t, 0.0f, 1.0f, 1.0f, LoopType::Once, false)))
                << "ease " << c.ease << " at " << t;
}

// With a duration of 0 a plain t / d would divide by zero. The end is 1 + 2 = 3 going forward, and
// the start value 1 on a ping-pong's way back.
TEST(Ease, ARunOfNoLengthIsAtItsEnd)
{
    for (const EaseCase& c : Cases)
    {
        EXPECT_FLOAT_EQ(Ease(c.ease, 0.5f, 1.0f, 2.0f, 0.0f, LoopType::Loop, false), 3.0f) << c.ease;
        EXPECT_FLOAT_EQ(Ease(c.ease, 0.5f, 1.0f, 2.0f, 0.0f, LoopType::PingPong, true), 1.0f) << c.ease;
    }
}
