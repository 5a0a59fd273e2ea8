/*
 * Builds props from short level texts, plays them for a fixed number of frames and compares where
 * they stand with formulas written out in the tests. The formulas are offsets from the loaded
 * position, so the expected values start from the numbers given to the level text. Three
 * behaviours carry fixed curves, a fourth takes its curve from the level, and the last test sends
 * that one through a save and a second load.
 */
#include "player/PlayerWorld.h"

#include "environment/FloatingBehavior1.h"
#include "environment/FloatingBehavior2.h"
#include "environment/FloatingBehavior4.h"
#include "environment/FloatingObjectBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace
{
// The behaviour text goes in unchanged after the Transform, so it must be complete component XML.
// The default position differs on each axis, which makes an offset on the wrong axis show up.
std::string Prop(const std::string& name, const std::string& behaviour, float x = 10, float y = 20, float z = 30)
{
    auto f = [](float v) { return std::to_string(v); };
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + f(x) + "\" Y=\"" + f(y) + "\" Z=\"" + f(z) +
           "\"/></Transform>" + behaviour + "</GameObject>\n";
}

std::string Curve(int type, float deltaTime, float a, float b, float c, float d, float j, float k, float e, float scale)
{
    // std::to_string writes six decimals: a step such as 0.02 survives the text, anything finer
    // than a millionth would be lost.
    auto f = [](const char* n, float v) { return std::string("<") + n + " float=\"" + std::to_string(v) + "\"/>"; };
    return "<FloatingObjectBehavior><Type int=\"" + std::to_string(type) + "\"/>" + f("DeltaTime", deltaTime) +
           f("a", a) + f("b", b) + f("c", c) + f("d", d) + f("j", j) + f("k", k) + f("e", e) +
           f("FunctionScale", scale) + "</FloatingObjectBehavior>";
}

glm::vec3 PositionOf(PlayerWorld& world, const char* name) { return world.TransformOf(name)->position; }
}

TEST(FloatingProps, TheBobberAfterTenSecondsOfFramesStandsAtFiveSinThreeAndKeepsXAndZ)
{
    PlayerWorld world;
    world.Load(Prop("Bob", "<FloatingBehavior1/>"));
    world.Frames(600);
    const glm::vec3 p = PositionOf(world, "Bob");
    EXPECT_NEAR(p.y, 20.0f + 5.0f * std::sin(3.0f), 1e-3f);
    // 5 sin 3 is 0.7056, so this pins the height as a plain number beside the formula.
    EXPECT_NEAR(p.y - 20.0f, 0.706f, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.z, 30.0f);
}

TEST(FloatingProps, TheDriftersFollowTheirClosedFormsAndTurnAboutASwingingAxis)
{
    PlayerWorld world;
    world.Load(Prop("Two", "<FloatingBehavior2/>") + Prop("Four", "<FloatingBehavior4/>", -5, 0, 7));
    for (int frame = 1; frame <= 300; ++frame)
    {
        world.Frame();
        if (frame % 60 != 0)
            continue;
        const float t = frame * PlayerWorld::Dt;
        const glm::vec3 two = PositionOf(world, "Two");
        // At t = 1 this gives 10 + 0.3 (0.270 - 1.000) = 9.781. The formula is not zero at t = 0
        // either: 0.3 (0.5 - 1) is already 0.15 below the loaded x.
        EXPECT_NEAR(two.x, 10.0f + 0.3f * (0.5f * std::cos(t) - std::cos(0.03f * t)), 2e-3f) << frame;
        EXPECT_NEAR(two.y, 20.0f + 1.5f * (0.4f * std::sin(t) - std::sin(0.3f * t)), 2e-3f) << frame;
        EXPECT_FLOAT_EQ(two.z, 30.0f);
        const glm::vec3 four = PositionOf(world, "Four");
        EXPECT_NEAR(four.x, -5.0f + 0.3f * (0.09f * std::cos(t) - std::cos(0.012f * t)), 2e-3f) << frame;
        EXPECT_NEAR(four.y, 0.0f + 1.5f * (0.09f * std::sin(t) - std::sin(0.3f * t)), 2e-3f) << frame;
        EXPECT_NEAR(four.z, 7.0f + 0.3f * (0.09f * std::cos(t) - std::cos(0.024f * t)), 2e-3f) << frame;

        // A half turn (w = 0) about (-1, 0, 0.01 t) normalised, and (1, 0, -0.01 t) for the fourth.
        const float n = std::sqrt(1.0f + 0.0001f * t * t);
        // The two expected quaternions are negatives of each other, which is the same orientation,
        // but components are compared, so the sign counts too. At t = 5 the z part is 0.05 /
        // 1.00125 = 0.0499.
        const glm::quat q2 = world.TransformOf("Two")->rotation, q4 = world.TransformOf("Four")->rotation;
        EXPECT_NEAR(q2.w, 0.0f, 1e-5f);
        EXPECT_NEAR(q2.x, -1.0f / n, 1e-4f);
        EXPECT_NEAR(q2.z, 0.01f * t / n, 1e-4f);
        EXPECT_NEAR(q4.x, 1.0f / n, 1e-4f);
        EXPECT_NEAR(q4.z, -0.01f * t / n, 1e-4f);
    }
}

TEST(FloatingProps, TheTunedCurveSteppedByItsFixedPhaseMatchesItsFormula)
{
    PlayerWorld world;
    // j 2.9 acts as the square, k -1 divides: sin(d t)^-1.
    world.Load(Prop("Curve", Curve(0, 0.02f, 1.0f, 0.5f, 0.7f, 0.9f, 2.9f, -1.0f, 2.0f, 3.0f)));
    world.Frames(50);
    // The phase grows by DeltaTime per frame: 50 steps of 0.02 make 1. The curve then stands at
    // about x = 9.31, y = 20 + 0.841 * 5 = 24.21 and z = 28.10.
    const float t = 50 * 0.02f;
    const glm::vec3 p = PositionOf(world, "Curve");
    EXPECT_NEAR(p.x, 10.0f + 3.0f * (std::cos(t) - std::pow(std::cos(0.5f * t), 2.0f)), 1e-3f);
    EXPECT_NEAR(p.z, 30.0f + 3.0f * (std::sin(0.7f * t) - 1.0f / std::sin(0.9f * t)), 1e-3f);
    EXPECT_NEAR(p.y, 20.0f + std::sin(t) * (2.0f + 3.0f), 1e-3f);
}

struct StillCurveCase
{
    int type;
    float k;
    float expectedZ;  // with FunctionScale 4 around z0 = 30
};

TEST(FloatingProps, AFrozenOrZeroStepCurveStaysPutExceptThatAPowerZeroIsOne)
{
    // In the last case z = 30 + 4 (0 - 1) = 26: sin 0 to the power zero counts as one, which
    // shifts the prop once and holds it there.
    const StillCurveCase cases[] = {{1, 1.0f, 30.0f}, {0, 1.0f, 30.0f}, {0, 0.0f, 26.0f}};
    for (const StillCurveCase& still : cases)
    {
        PlayerWorld world;
        // Type 1 gets a real step, so only its type can hold it still; type 0 is held by the zero
        // step.
        const float step = still.type == 1 ? 0.05f : 0.0f;
        world.Load(Prop("Curve", Curve(still.type, step, 1, 1, 1, 1, 1, still.k, 1, 4)));
        world.Frames(30);
        const glm::vec3 p = PositionOf(world, "Curve");
        EXPECT_FLOAT_EQ(p.x, 10.0f) << still.type << " " << still.k;
        EXPECT_FLOAT_EQ(p.y, 20.0f) << still.type << " " << still.k;
        EXPECT_FLOAT_EQ(p.z, still.expectedZ) << still.type << " " << still.k;
    }
}

TEST(FloatingProps, IntegerPowersBySquaringIncludeNegativeOnes)
{
    EXPECT_FLOAT_EQ(FloatingObjectBehavior::IntPower(2.0f, 0), 1.0f);
    EXPECT_FLOAT_EQ(FloatingObjectBehavior::IntPower(2.0f, 5), 32.0f);
    EXPECT_FLOAT_EQ(FloatingObjectBehavior::IntPower(2.0f, -3), 0.125f);
    EXPECT_FLOAT_EQ(FloatingObjectBehavior::IntPower(-3.0f, 3), -27.0f);
}

TEST(FloatingProps, TheCurveIsWrittenFromFunctionScaleBackToTypeAndReadBack)
{
    PlayerWorld world;
    // The values are all different, so a number read back into the wrong field would show.
    world.Load(Prop("Curve", Curve(0, 0.25f, 1, 2, 3, 4, 5, 6, 7, 8)) + Prop("Bob", "<FloatingBehavior1/>"));
    ASSERT_TRUE(world.objects.factory->WriteLevel("saved.xml", true));
    std::ifstream in("saved.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto scale = text.find("<FunctionScale"), type = text.find("<Type int=\"0\""), a = text.find("<a float");
    ASSERT_NE(scale, std::string::npos) << text;
    ASSERT_NE(type, std::string::npos) << text;
    // FunctionScale comes first and Type last, the reverse of the order Curve writes, so the
    // reload below also shows that the reader accepts both orders.
    EXPECT_LT(scale, a);
    EXPECT_LT(a, type);
    EXPECT_NE(text.find("<FloatingBehavior1"), std::string::npos) << text;

    PlayerWorld again;
    const auto first = text.find("<GameObject"), last = text.rfind("</GameObject>");
    ASSERT_NE(first, std::string::npos);
    // Load takes bare objects, so the text is cut from the first opening tag to the end of the
    // last closing one; 13 is the length of that closing tag.
    again.Load(text.substr(first, last + 13 - first));
    auto* curve = again.Find("Curve")->Get<FloatingObjectBehavior>();
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->DeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(curve->d, 4.0f);
    EXPECT_FLOAT_EQ(curve->k, 6.0f);
    EXPECT_FLOAT_EQ(curve->FunctionScale, 8.0f);
}
