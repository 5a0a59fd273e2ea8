/*
 * Checks two wall behaviours and a window behaviour that animate alphaText2, the second texture's
 * alpha, by comparing it frame by frame with a curve computed here. Surface writes a cube with the
 * behaviour under test into level XML, the world loads it and runs frames of 1/60 s, and AlphaOf
 * reads the value back. An animation starts from the first update, from a direct call on the
 * behaviour or from a TriggerActivate event, so each test counts its frames from that moment.
 */
#include "environment/EnvironmentWorld.h"

#include "environment/FlashWallsBehavior.h"
#include "environment/HexagonWindowBehavior.h"
#include "environment/MultiTextureLoopBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "tweens/Tween.h"

#include <gtest/gtest.h>

namespace
{
// The rotation is a whole Rot element placed inside the Transform; left empty, the Transform has
// only a position.
std::string Surface(const std::string& name, const std::string& behaviour, const std::string& rotation = "")
{
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/>" + rotation +
           "</Transform><RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><Texture string=\"BrickDiffuse.dds\"/>"
           "<Texture2 string=\"MultiMoss.dds\"/><VertShader string=\"SpecNorm.vert\"/><FragShader "
           "string=\"SpecNormMultiTex.frag\"/></RenderableSpecNormMultiTex>" +
           behaviour + "</GameObject>\n";
}

float AlphaOf(EnvironmentWorld& world, const char* name)
{
    // The object must exist and carry the renderable, as neither step is checked for null.
    return world.Find(name)->Get<RenderableSpecNormMultiTex>()->alphaText2;
}

/// The QuadInOut ease from a to b over d at time t.
float QuadInOut(float t, float a, float b, float d)
{
    // Two parabolas meet at half time, where the value is midway between a and b. From 0.4 to 1
    // over 2 s at t = 1: c is 0.6, t becomes 1 and then 0, and the result is -0.3 * -1 + 0.4 =
    // 0.7.
    const float c = b - a;
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + a;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + a;
}

void SendTrigger(EnvironmentWorld& world, int id, int type)
{
    EventParams params;
    params["ID"].intValue = id;
    params["EventType"].intValue = type;
    // The parameters are set first, because Send is given only the event's name.
    world.events->SetParams("TriggerActivate", params);
    world.events->Send("TriggerActivate");
}
}

TEST(TextureLoop, PulsesFromOneToPointFourAndBackEveryTwoSeconds)
{
    EnvironmentWorld world;
    world.Load(Surface("Loop", "<MultiTextureLoopBehavior/>"));
    world.Frame();  // the first update starts the loop
    for (int frame = 1; frame <= 240; ++frame)
    {
        world.Frame();
        const float t = frame / 60.0f;
        // Frame 120 is t = 2 and ends the fall at 0.4; from frame 121 the rise is measured from
        // its own start, so frame 180 expects 0.7.
        const float expected = t <= 2.0f ? QuadInOut(t, 1.0f, 0.4f, 2.0f) : QuadInOut(t - 2.0f, 0.4f, 1.0f, 2.0f);
        ASSERT_NEAR(AlphaOf(world, "Loop"), expected, 2e-3f) << frame;
    }
}

TEST(FlashingWall, AnUngroupedWallIdlesAndAnUnrotatedGroupedWallFlashesOnceOnTheLeftLoop)
{
    EnvironmentWorld world;
    // ID -1 stands for no group, while the two walls with ID 4 form one and differ in the quarter
    // turn about y.
    world.Load(Surface("Idle", "<FlashWallsBehavior><ID int=\"-1\"/></FlashWallsBehavior>") +
               Surface("Grouped", "<FlashWallsBehavior><ID int=\"4\"/></FlashWallsBehavior>") +
               Surface("Rotated", "<FlashWallsBehavior><ID int=\"4\"/></FlashWallsBehavior>",
                       "<Rot X=\"0\" Y=\"0.7071068\" Z=\"0\" W=\"0.7071068\"/>"));
    world.Frame();
    EXPECT_FLOAT_EQ(AlphaOf(world, "Idle"), 0.4f);
    world.Frames(60);
    // 60 frames are 1 s, half of the 2 s rise from 0.4 to 1, so 0.7 is expected.
    EXPECT_NEAR(AlphaOf(world, "Idle"), QuadInOut(1.0f, 0.4f, 1.0f, 2.0f), 2e-3f);

    const auto group = FlashWallsBehavior::FindById(4);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0]->owner->GetName(), "Grouped");
    EXPECT_TRUE(FlashWallsBehavior::FindById(99).empty());

    // Taken just before the flash, so that the comparison below shows only what StartLeftLoop did.
    const float rotatedBefore = AlphaOf(world, "Rotated");
    for (FlashWallsBehavior* wall : group)
        wall->StartLeftLoop();
    EXPECT_FLOAT_EQ(AlphaOf(world, "Grouped"), 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Rotated"), rotatedBefore) << "a rotated wall ignores the flash";
    float highest = 0.0f;
    for (int frame = 1; frame <= 150; ++frame)
    {
        world.Frame();
        highest = std::max(highest, AlphaOf(world, "Grouped"));
        // Half a second into the flash the alpha is half way up.
        if (frame == 30)
            EXPECT_NEAR(AlphaOf(world, "Grouped"), 0.5f, 0.02f);
    }
    // The peak is followed over all 150 frames (2.5 s), so its exact frame need not be known; by
    // the end the wall is dark again and its tween pointer cleared.
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Grouped"), 0.0f);
    EXPECT_EQ(group[0]->leftFlashTween, nullptr);
}

TEST(FlashingWall, TheRightLoopKeepsTheLookForASecondThenSwingsFromOneAndARestartReplacesIt)
{
    EnvironmentWorld world;
    world.Load(Surface("Wall", "<FlashWallsBehavior><ID int=\"2\"/></FlashWallsBehavior>"));
    world.Frame();
    auto* wall = FlashWallsBehavior::FindById(2).at(0);
    wall->StartRightLoop();
    // Kept only to compare addresses after the restart; it is not dereferenced.
    Tween* first = wall->rightLoopTween;
    const float kept = AlphaOf(world, "Wall");
    world.Frames(30);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Wall"), kept);
    wall->StartRightLoop();
    EXPECT_NE(wall->rightLoopTween, first);
    // The first loop's wait would have ended 30 frames after the restart, so an unchanged alpha at
    // 59 frames shows that the old loop no longer acts on the wall.
    world.Frames(59);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Wall"), kept) << "the second loop waits its own second";
    world.Frames(61);
    // 120 frames after the restart are 1 s of waiting and 1 s of swing, half way from 1 to 0.4, so
    // 0.7. The alpha moves about 0.01 a frame there, so the tolerance allows some two frames.
    EXPECT_NEAR(AlphaOf(world, "Wall"), QuadInOut(1.0f, 1.0f, 0.4f, 2.0f), 0.02f);
}

TEST(HexagonWindow, HiddenUntilEventType13ThenFadesInAndBreathesAndASecondEventChangesNothing)
{
    EnvironmentWorld world;
    world.Load(Surface("Window", "<HexagonWindowBehavior/>"));
    world.Frames(5);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Window"), 0.0f);
    // A neighbouring event type must leave the window hidden.
    SendTrigger(world, 1, 12);
    world.Frames(5);
    EXPECT_FLOAT_EQ(AlphaOf(world, "Window"), 0.0f);

    SendTrigger(world, 666, 13);
    for (int frame = 1; frame <= 120; ++frame)
    {
        world.Frame();
        ASSERT_NEAR(AlphaOf(world, "Window"), QuadInOut(frame / 60.0f, 0.0f, 1.0f, 2.0f), 2e-3f) << frame;
    }
    world.Frames(2);  // the fade's completion starts the breathing
    auto* window = world.Find("Window")->Get<HexagonWindowBehavior>();
    // The same field held the fade's tween before; from here on its address identifies the
    // breathing.
    Tween* breathing = window->fadeTween;
    float lowest = 1.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        world.Frame();
        lowest = std::min(lowest, AlphaOf(world, "Window"));
        // The second event comes in the middle of the breathing, where a restarted fade would show
        // as a lower alpha or another tween.
        if (frame == 60)
            SendTrigger(world, 666, 13);
    }
    EXPECT_NEAR(lowest, 0.6f, 2e-3f);
    EXPECT_EQ(window->fadeTween, breathing);
}
