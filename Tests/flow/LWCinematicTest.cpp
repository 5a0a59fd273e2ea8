/*
 * Runs the light-wall cinematic in a small player level and checks its effect on fog, sun, light,
 * sound, shards, core and player. The string helpers assemble the level, the fixture loads it and
 * waits until the player stands and the sound is loaded, and SendTrigger then starts the sequence
 * with a TriggerActivate event of type 13. From there the tests step a fixed number of frames, 60
 * to a second, and compare the state with the value a tween should have reached by then. The last
 * test does without the fixture, to run the same sequence in a level that lacks the neighbours.
 */
#include "player/PlayerWorld.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "audio/Voice.h"
#include "flow/LWCinematicBehavior.h"
#include "flow/LWCinematicObjectBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace PlayerLevels;

namespace
{
std::string Num(float v) { return std::to_string(v); }

// AlphaText2 starts at 0, so the 0.5 and 0.75 that the tests read later can come only from the
// cinematic.
std::string Glass()
{
    return "<RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><Texture string=\"BrickDiffuse.dds\"/>"
           "<Texture2 string=\"MultiMoss.dds\"/><VertShader string=\"SpecNorm.vert\"/><FragShader "
           "string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"0\"/></RenderableSpecNormMultiTex>";
}

// Shard i starts at x = i in its parent's space; the arrival check adds the separation offset to
// exactly this position.
std::string Child(int i)
{
    return "<GameObject name=\"Shard" + std::to_string(i) + "\"><Transform><Pos X=\"" + Num(i) +
           "\" Y=\"0\" Z=\"0\"/></Transform>" + Glass() + "</GameObject>";
}

/// The director with its light, the decorative object with five shards, the pause menu's fader and the sky box.
std::string LightWall(int children = 5)
{
    // The shards go inside the core's GameObject element, which makes them its children; as
    // siblings they would not be separated by it.
    std::string shards;
    for (int i = 0; i < children; ++i)
        shards += Child(i);
    return "<GameObject name=\"LightWall\"><Transform><Pos X=\"0\" Y=\"30\" Z=\"0\"/></Transform><Light><IntDif X=\"1\" "
           "Y=\"0.2\" Z=\"0.1\"/><Radius float=\"50\"/></Light><LWCinematicBehavior/></GameObject>\n"
           "<GameObject name=\"LightWallCore\"><Transform><Pos X=\"0\" Y=\"40\" Z=\"0\"/><Sca X=\"2\" Y=\"4\" "
           "Z=\"6\"/></Transform>" +
           Glass() + "<LWCinematicObjectBehavior/>" + shards + "</GameObject>\n" +
           "<GameObject name=\"Pause_Fader\"><Transform/><PauseMenuBehavior/></GameObject>\n"
           "<GameObject name=\"Skybox\"><Transform/><AudioCmp><Sound><Name string=\"laser_ending_light_sound.wav\"/>"
           "<MaxVolume float=\"1\"/><AutoPlay bool=\"0\"/><Loop int=\"1\"/><Type int=\"1\"/></Sound></AudioCmp>"
           "</GameObject>\n";
}

// The parameters are stored on the event before it is sent, because Send itself takes nothing but
// the name.
void SendTrigger(PlayerWorld& world, int id, int type)
{
    EventParams params;
    params["ID"].intValue = id;
    params["EventType"].intValue = type;
    world.events->SetParams("TriggerActivate", params);
    world.events->Send("TriggerActivate");
}

// A tolerance of 0 is allowed and demands equality, since EXPECT_NEAR accepts a difference equal
// to the tolerance.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class LightWallCinematic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Load(Floor() + Player(0, 5, 0) + LightWall());
        player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
        sound = world.Find("Skybox")->Get<AudioCmp>()->GetSound("laser_ending_light_sound.wav");
        ASSERT_NE(sound, nullptr);
        // The sound is read in real time while frames are simulated, so each pass sleeps 5 ms and
        // then runs a frame. The wait is bounded at 600 passes, about 3 s of sleep, so a sound
        // that never arrives fails the assertion below instead of hanging the test.
        for (int i = 0; i < 600 && !sound->HasLoadedAsset(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world.Frame();
        }
        ASSERT_TRUE(sound->HasLoadedAsset());
    }
    LWCinematicBehavior* Director() { return world.Find("LightWall")->Get<LWCinematicBehavior>(); }
    LWCinematicObjectBehavior* Core() { return world.Find("LightWallCore")->Get<LWCinematicObjectBehavior>(); }
    FogSettings& Fog() { return world.graphics->fog; }
    int PlayingVoices() const
    {
        // IsPlaying adds 0 or 1 per voice, so a sound started twice shows up as 2.
        int playing = 0;
        for (const auto& voice : sound->Voices)
            playing += voice->IsPlaying();
        return playing;
    }

    PlayerWorld world{true, true};
    PlayerBehavior* player = nullptr;
    Sound* sound = nullptr;
};
}

TEST_F(LightWallCinematic, OnlyEventTypeThirteenStartsItWhateverItsIdAndOnlyOnce)
{
    // This is a copy, not a reference, so it keeps the colours from before the events even if the
    // live fog changes.
    const FogSettings before = Fog();
    // The types on both sides of 13, and 0, are sent with the same ID that other tests use to
    // start the sequence, so the type alone must turn them away.
    for (int type : {12, 14, 0})
        SendTrigger(world, 666, type);
    world.Frames(30);
    EXPECT_FALSE(Director()->Triggered);
    EXPECT_FALSE(Core()->Triggered);
    EXPECT_EQ(world.Find("LightWall")->has("TweenCmp"), nullptr);
    EXPECT_EQ(Fog().sunColor, before.sunColor);
    EXPECT_FALSE(world.Find("Pause_Fader")->Get<PauseMenuBehavior>()->IsRestartLocked());

    // An ID other than 666 starts it just as well.
    SendTrigger(world, 5, 13);
    EXPECT_TRUE(Director()->Triggered);
    EXPECT_TRUE(Core()->Triggered);
    EXPECT_TRUE(world.Find("Pause_Fader")->Get<PauseMenuBehavior>()->IsRestartLocked()) << "RESTART is locked";
    world.Frame();
    EXPECT_EQ(PlayingVoices(), 1);
    const auto* tweens = world.Find("LightWall")->Get<TweenCmp>();
    ASSERT_NE(tweens, nullptr);
    // The size is stored now because the pointer keeps showing the live component; a second start
    // would add to the list or replace SunTween, and both are compared below.
    const std::size_t running = tweens->Tweens.size();
    EXPECT_EQ(running, 2u);
    Tween* sun = Director()->SunTween;

    SendTrigger(world, 666, 13);
    world.Frame();
    EXPECT_EQ(tweens->Tweens.size(), running) << "a second event restarts nothing";
    EXPECT_EQ(Director()->SunTween, sun);
    EXPECT_EQ(PlayingVoices(), 1) << "and plays no second sound";
}

TEST_F(LightWallCinematic, FogAndSunRunThroughTheirThreeStepsAndTheFinalTransitionStartsAfterFiveAndAHalfSeconds)
{
    // Read before the trigger, as the fade to 900 starts from whatever distance the level had.
    const float farBefore = Fog().maxFogDistance;
    SendTrigger(world, 666, 13);
    world.Frames(60);
    ExpectVec(Fog().sunColor, glm::vec3(1.0f), 1e-4f, "sun white after 1 s");
    ExpectVec(world.Find("LightWall")->Get<Light>()->IntDif, glm::vec3(1.0f, 0.6f, 1.0f), 1e-4f, "light after 1 s");
    // The total is now 180 frames, or 3 s. The fade began after the first second, which puts it 2
    // s into its 4.
    world.Frames(120);
    // Half way through the fade (2 s of 4): the quad in-out curve is at one half.
    EXPECT_NEAR(Fog().maxFogDistance, (farBefore + 900.0f) / 2.0f, 0.5f);
    // At 300 frames the second step has ended. The expected fog colour is a quarter of the sun
    // colour: 0.3 / 4 = 0.075.
    world.Frames(120);
    ExpectVec(Fog().fogColor, glm::vec3(0.075f, 0.1125f, 0.125f), 1e-4f, "fog after 5 s");
    ExpectVec(Fog().sunColor, glm::vec3(0.3f, 0.45f, 0.5f), 1e-4f, "sun after 5 s");
    EXPECT_NEAR(Fog().minFogDistance, 700.0f, 1e-2f);
    EXPECT_NEAR(Fog().maxFogDistance, 900.0f, 1e-2f);
    EXPECT_NE(player->state, PlayerBehavior::Frozen);
    // Frame 336 is 5.6 s, by which time the short third step is over.
    world.Frames(36);
    ExpectVec(Fog().fogColor, glm::vec3(0.6f, 0.9f, 1.0f), 1e-4f, "fog after 5.6 s");
    ExpectVec(Fog().sunColor, glm::vec3(1.0f), 1e-4f, "sun after 5.6 s");
    EXPECT_NEAR(Fog().minFogDistance, 0.0f, 1e-3f);
    EXPECT_NEAR(Fog().maxFogDistance, 100.0f, 1e-3f);
    world.Frame();
    EXPECT_EQ(player->state, PlayerBehavior::Frozen) << "the final transition has started";
}

TEST_F(LightWallCinematic, FiveChildrenLeaveInPairsWithTheirDelaysAndOffsetsAndBrighten)
{
    const glm::vec3 offsets[] = {{10, 10, 0}, {10, -10, 0}, {0, 10, 10}, {0, -10, 10}, {-10, 10, 0}};
    SendTrigger(world, 666, 13);
    for (int i = 0; i < 5; ++i)
    {
        GameObject* shard = world.Find("Shard" + std::to_string(i));
        const auto* tweens = shard->Get<TweenCmp>();
        ASSERT_NE(tweens, nullptr);
        const Tween* move = tweens->FindTween("ChildrenSeparate");
        const Tween* glow = tweens->FindTween("ChildrenMT");
        ASSERT_NE(move, nullptr);
        ASSERT_NE(glow, nullptr);
        // Shard 0 leaves at once and shard 4 after 1.6 s; movement and glow share the delay, so a
        // shard brightens as it leaves.
        EXPECT_FLOAT_EQ(move->Delay, 0.4f * i) << i;
        EXPECT_FLOAT_EQ(glow->Delay, 0.4f * i) << i;
        ExpectVec({move->Amounts.at("x"), move->Amounts.at("y"), move->Amounts.at("z")}, offsets[i], 0.0f, "offset");
        EXPECT_EQ(LWCinematicObjectBehavior::SeparationOffset(i), offsets[i]);
    }
    // The level has shards 0 to 4 only, so the offsets of higher indices are asked from the static
    // function directly.
    EXPECT_EQ(LWCinematicObjectBehavior::SeparationOffset(6), glm::vec3(0, 10, -10));
    EXPECT_EQ(LWCinematicObjectBehavior::SeparationOffset(9), glm::vec3(10, -10, 10));
    // The last leaves after 1.6 s and arrives 1.75 s later.
    world.Frames(60 * 3 + 30);
    // 210 frames are 3.5 s, nine frames more than the 3.35 s the last shard needs.
    for (int i = 0; i < 5; ++i)
    {
        GameObject* shard = world.Find("Shard" + std::to_string(i));
        // Positions are relative to the core, so its own floating and scaling do not enter the
        // sum.
        ExpectVec(shard->Get<Transform>()->position, glm::vec3(float(i), 0, 0) + offsets[i], 1e-3f, "arrived");
        EXPECT_FLOAT_EQ(shard->Get<RenderableSpecNormMultiTex>()->alphaText2, 0.75f);
    }
    // The children turn a quarter radian a second about y, the first one way, the second the other.
    const float turned = 0.25f * 210.0f / 60.0f;
    const glm::vec3 up(0, 1, 0);
    for (int i = 0; i < 5; ++i)
    {
        // The turn is 0.25 * 3.5 = 0.875 radians for each shard: the 0.4 s delays hold back the
        // movement but not the rotation.
        const glm::quat expected = glm::angleAxis(i % 2 == 0 ? -turned : turned, up);
        const glm::quat actual = world.Find("Shard" + std::to_string(i))->Get<Transform>()->rotation;
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product.
        EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5f) << i;
    }
}

TEST_F(LightWallCinematic, TheCoreFloatsPulsesAndGlows)
{
    SendTrigger(world, 666, 13);
    const auto* tweens = world.Find("LightWallCore")->Get<TweenCmp>();
    // The target is 1.3 times the scale in the level, per axis: 2, 4, 6 become 2.6, 5.2, 7.8.
    const Tween* scale = tweens->FindTween("ObjSca");
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->Amounts.at("x"), 2.6f);
    EXPECT_FLOAT_EQ(scale->Amounts.at("y"), 5.2f);
    EXPECT_FLOAT_EQ(scale->Amounts.at("z"), 7.8f);
    // No frame has run since the trigger, so the step from 0 to 0.5 is made inside the event
    // handler itself.
    EXPECT_FLOAT_EQ(Core()->OwnMultiTex->alphaText2, 0.5f);
    world.Frames(120);
    EXPECT_NEAR(Core()->OwnMultiTex->alphaText2, 0.75f, 1e-4f);
    // Together with the 120 frames before, this is 480 frames or 8 s; the core started at y = 40.
    world.Frames(360);
    EXPECT_NEAR(world.Find("LightWallCore")->Get<Transform>()->position.y, 60.0f, 1e-3f) << "up 20 after 8 s";
}

TEST(LightWallCinematicAlone, WithoutItsNeighboursTheSequenceStillRunsAndStartsNoTransition)
{
    PlayerWorld world;
    world.Load("<GameObject name=\"LightWall\"><Transform/><LWCinematicBehavior/></GameObject>"
               "<GameObject name=\"LightWallCore\"><Transform/><LWCinematicObjectBehavior/></GameObject>");
    SendTrigger(world, 666, 13);
    // Six seconds reach past the moment of the final transition, which here finds no player to
    // freeze.
    world.Frames(6 * 60);
    EXPECT_NEAR(world.graphics->fog.maxFogDistance, 100.0f, 1e-3f);
    // The core has no multi-texture renderable in this level, so the glow tween is not created,
    // while the fog still runs to its end value.
    EXPECT_EQ(world.Find("LightWallCore")->Get<TweenCmp>()->FindTween("ObjMT"), nullptr);
}
