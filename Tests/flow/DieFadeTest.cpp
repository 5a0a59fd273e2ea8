#include "player/PlayerWorld.h"

#include "core/EventHandler.h"
#include "flow/DieFade.h"
#include "graphics/RenderableHUD.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace PlayerLevels;

namespace
{
/// A player on a floor with lava at its feet once the test says so, a checkpoint to come back to, and the death
/// fade with its picture.
class DeathFade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Load(Floor() + Player(0, 5, 0) + "<GameObject name=\"DieFade\"><DieFade/></GameObject>\n");
        GameObject* object = world.Find("DieFade");
        fade = object->Get<DieFade>();
        // The picture needs a GL context to initialise; the fade only drives its alpha.
        hud = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
        ASSERT_TRUE(object->AddComponent("RenderableHUD", hud));
        hud->alpha = 0.0f;
        fade->hud = hud;
        world.events->Register("RestartPlayerPosition",
                               new EventHandlerType<EventCounter>(&restarts, &EventCounter::OnEvent));
        player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
        player->respawnPosition = glm::vec3(40.0f, 5.0f, 0.0f);
    }

    /// Kills the player in this frame's logic, as lava or a crusher would.
    void Die(const char* eventName)
    {
        world.events->Send(eventName);
        player->state = PlayerBehavior::Dead;
    }

    PlayerWorld world;
    DieFade* fade = nullptr;
    RenderableHUD* hud = nullptr;
    PlayerBehavior* player = nullptr;
    EventCounter restarts;
};
}

TEST_F(DeathFade, ANormalDeathFadesOutForASecondRestartsBehindHalfASecondOfBlackAndFadesBackIn)
{
    ASSERT_TRUE(fade->IsReady());
    Die("PlayerDied");
    EXPECT_FALSE(fade->IsReady());

    // Fade-out: the quad in-out curve from clear to black, frame by frame.
    float elapsed = 0.0f;
    int frames = 0;
    while (restarts.calls == 0 && frames < 70)
    {
        world.Frame();
        ++frames;
        elapsed += PlayerWorld::Dt;
        if (restarts.calls == 0)
            ASSERT_NEAR(hud->alpha, Ease(EaseType::QuadInOut, elapsed, 0.0f, 1.0f, 1.0f, LoopType::Once, false), 1e-5f)
                << "frame " << frames;
    }
    EXPECT_NEAR(frames, 60, 1) << "one second";
    EXPECT_EQ(restarts.calls, 1);
    EXPECT_EQ(hud->alpha, 1.0f);
    EXPECT_EQ(player->state, PlayerBehavior::Playing) << "restarted in the frame the screen went black";
    EXPECT_NEAR(glm::length(world.TransformOf("Player")->position - player->respawnPosition), 0.0f, 0.1f);

    // Half a second of black, counted in frame times, then the fade-in starts.
    int black = 0;
    while (hud->alpha == 1.0f && black < 60)
    {
        world.Frame();
        ++black;
    }
    EXPECT_NEAR(black, 31, 1) << "30 frames of black; the fade-in's first step shows on the frame after";
    EXPECT_FALSE(fade->IsReady());

    int fadeIn = 0;
    float previous = hud->alpha;
    while (!fade->IsReady() && fadeIn < 90)
    {
        ASSERT_LE(hud->alpha, previous) << "fading in never darkens";
        previous = hud->alpha;
        world.Frame();
        ++fadeIn;
    }
    EXPECT_TRUE(fade->IsReady());
    EXPECT_EQ(hud->alpha, 0.0f) << "ready only once the screen is clear";
    EXPECT_NEAR(frames + black + fadeIn, 150, 3) << "about 2.5 s in all";
    EXPECT_EQ(restarts.calls, 1);
}

TEST_F(DeathFade, ACrushedPlayerSeesBlackWithinOneFrameAndRestartsAtOnce)
{
    Die("PlayerDiedFast");
    world.Frame();
    EXPECT_EQ(hud->alpha, 1.0f);
    EXPECT_EQ(restarts.calls, 1);
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
}

TEST_F(DeathFade, ADeathDuringTheFadeInStartsOverAndReadinessWaitsForTheClearScreen)
{
    Die("PlayerDiedFast");
    world.Frames(40);   // black, then a few frames into the fade-in
    ASSERT_LT(hud->alpha, 1.0f);
    ASSERT_GT(hud->alpha, 0.0f);
    ASSERT_EQ(restarts.calls, 1);

    Die("PlayerDied");
    int frames = 0;
    while (!fade->IsReady() && frames++ < 400)
    {
        world.Frame();
        if (!fade->IsReady())
            continue;
        EXPECT_EQ(hud->alpha, 0.0f) << "the first fade-in's end must not make the fade ready mid-way";
    }
    EXPECT_TRUE(fade->IsReady());
    EXPECT_EQ(restarts.calls, 2) << "the second death restarts the player again";
    EXPECT_GT(frames, 140) << "the whole second fade ran";
}

TEST_F(DeathFade, ADeathDuringTheBlackPauseRestartsOnceMore)
{
    Die("PlayerDiedFast");
    world.Frames(10);
    ASSERT_EQ(hud->alpha, 1.0f);
    Die("PlayerDiedFast");
    world.Frame();
    EXPECT_EQ(restarts.calls, 2);
    world.Frames(200);
    EXPECT_TRUE(fade->IsReady());
    EXPECT_EQ(hud->alpha, 0.0f);
}

TEST_F(DeathFade, ALeftLevelHearsNoMoreDeaths)
{
    world.objects.factory->DestroyGameObject(world.Find("DieFade"));
    world.Frame();
    world.events->Send("PlayerDied");
    world.Frames(70);
    EXPECT_EQ(restarts.calls, 0);
}
