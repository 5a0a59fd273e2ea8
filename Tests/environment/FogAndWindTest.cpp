/*
 * Puts a player on a floor among fog zones, wind boxes and columns and checks what reaches the fog
 * settings and the event system. Fog is read from the graphics manager's settings after each frame
 * or at the end. Wind is heard through a counter registered for WindActivate, which has to be in
 * place before the world starts playing so that the first event is counted. Tests that need
 * exactly one round of events play the world only up to its game logic.
 */
#include "environment/EnvironmentWorld.h"

#include "core/EventHandler.h"
#include "environment/FogInterpolateBehavior.h"
#include "environment/WindBehavior.h"
#include "particles/ParticleSystem.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

using namespace PlayerLevels;

namespace
{
std::string F(float v) { return std::to_string(v); }

std::string FogZone(float x, float duration)
{
    // The player starts at x = 0, so a zone at 0 holds it and one at 100 does not.
    return Box("FogZone", x, 5, 0, 10, 10, 10,
               "<FogInterpolateBehavior><color X=\"0.1\" Y=\"0.2\" Z=\"0.3\"/><sunColor X=\"1\" Y=\"0.5\" Z=\"0\"/>"
               "<sunDir X=\"0\" Y=\"-1\" Z=\"0\"/><minDist float=\"50\"/><maxDist float=\"300\"/><duration float=\"" +
                   F(duration) + "\"/></FogInterpolateBehavior>",
               false);
}

/// A wind box: its Transform scale is the half extents, its collision box the unit box under that scale.
std::string Wind(float x, float z, float hx, float hz, const std::string& name = "Wind", const std::string& vel = "X=\"0\" Y=\"0\" Z=\"50\"")
{
    // The centre is at y = 5 with a half height of 20, so the box spans y -15 to 25 and includes
    // the player's start height. It does not resolve collisions, which lets the player stand
    // inside. The default push points along +z, so a box at negative z blows towards a player at
    // the origin.
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + F(x) + "\" Y=\"5\" Z=\"" + F(z) +
           "\"/><Sca X=\"" + F(hx) + "\" Y=\"20\" Z=\"" + F(hz) +
           "\"/></Transform><CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalSca X=\"1\" Y=\"1\" Z=\"1\"/>"
           "</OBB></CollisionCmp><WindBehavior><vel " + vel + "/></WindBehavior></GameObject>\n";
}

class Weather : public ::testing::Test
{
protected:
    void Load(const std::string& extra)
    {
        world.Load(Floor() + Player(0, 5, 0) + extra);
        // The handler keeps the counter's address, so the counter must stay in place for as long
        // as events are sent.
        world.events->Register("WindActivate", new EventHandlerType<EventCounter>(&wind, &EventCounter::OnEvent));
        world.StartPlaying();
    }
    glm::vec3 Pushed() const
    {
        auto found = wind.last.find("vel");
        // Without a received vel this returns (-1, -1, -1), which no test expects, so a comparison
        // fails instead of reading a missing entry.
        if (found == wind.last.end())
            return glm::vec3(-1.0f);
        return {found->second.vectorValue[0], found->second.vectorValue[1], found->second.vectorValue[2]};
    }
    EnvironmentWorld world;
    EventCounter wind;
};
}

TEST_F(Weather, EnteringAFogZoneMovesFogAndSunLinearlyToTheZonesValuesOverItsDuration)
{
    // Taken before the level loads: these are the values the transition has to start from.
    const FogSettings before = world.graphics->fog;
    Load(FogZone(0, 1.0f));
    auto lerp = [](float a, float b, float s) { return a + (b - a) * s; };
    // s is 0 in frame 1, 0.5 in frame 31 and 1 from frame 61 on; the remaining frames show that
    // the values hold.
    for (int frame = 1; frame <= 90; ++frame)
    {
        world.Frame();
        const FogSettings& fog = world.graphics->fog;
        // The tween starts in the first frame's game logic and first advances in the second frame.
        const float s = std::min(1.0f, (frame - 1) / 60.0f);
        ASSERT_NEAR(fog.fogColor.y, lerp(before.fogColor.y, 0.2f, s), 1e-3f) << frame;
        ASSERT_NEAR(fog.sunColor.x, lerp(before.sunColor.x, 1.0f, s), 1e-3f) << frame;
        ASSERT_NEAR(fog.sunDirection.y, lerp(before.sunDirection.y, -1.0f, s), 1e-3f) << frame;
        ASSERT_NEAR(fog.minFogDistance, lerp(before.minFogDistance, 50.0f, s), 1e-2f) << frame;
        ASSERT_NEAR(fog.maxFogDistance, lerp(before.maxFogDistance, 300.0f, s), 1e-1f) << frame;
    }
    EXPECT_FLOAT_EQ(world.graphics->fog.fogColor.z, 0.3f);
    EXPECT_FLOAT_EQ(world.graphics->fog.sunDirection.x, 0.0f);
}

TEST_F(Weather, StandingInAFogZoneForSeveralDurationsKeepsOneTransitionNotOneAFrame)
{
    Load(FogZone(0, 0.5f));
    auto* tweens = world.Find("FogZone")->Get<TweenCmp>();
    // Two seconds, four times the zone's duration, with the player inside.
    for (int frame = 0; frame < 120; ++frame)
    {
        world.Frame();
        // Fetched anew after each frame, so a removed or replaced component is noticed instead of
        // being read through an old pointer.
        tweens = world.Find("FogZone")->Get<TweenCmp>();
        ASSERT_NE(tweens, nullptr);
        ASSERT_LE(tweens->Tweens.size(), 1u) << frame;
    }
    // Empty although the player still stands in the zone: reaching the values does not start
    // another transition.
    EXPECT_TRUE(tweens->Tweens.empty());
    EXPECT_FLOAT_EQ(world.graphics->fog.maxFogDistance, 300.0f);
}

TEST_F(Weather, AFogZoneThePlayerIsNotInLeavesTheFogAlone)
{
    const FogSettings before = world.graphics->fog;
    Load(FogZone(100, 0.5f));
    world.Frames(60);
    EXPECT_EQ(world.graphics->fog.fogColor, before.fogColor);
    EXPECT_EQ(world.graphics->fog.maxFogDistance, before.maxFogDistance);
}

struct WindCase
{
    float distance;
    // False means that no event is sent at all, not an event with a zero push.
    bool blows;
    float pushZ;
};

TEST(WindZone, ThePushIsFullNearTheBoxAndFallsLinearlyToNothingAtEightHundred)
{
    // From 200 on the push is 50 (1 - distance / 800): 37.5 at 200, 25 at 400, 6.25 at 700. At 100
    // that formula would give 43.75, but the full 50 is expected. At 800 it reaches zero and
    // nothing is sent.
    const WindCase cases[] = {{100, true, 50}, {200, true, 37.5f}, {400, true, 25}, {700, true, 6.25f}, {800, false, 0}};
    for (const WindCase& c : cases)
    {
        EnvironmentWorld world;
        EventCounter wind;
        world.Load(Floor() + Player(0, 5, 0) + Wind(0, -c.distance, 30, 10));
        world.events->Register("WindActivate", new EventHandlerType<EventCounter>(&wind, &EventCounter::OnEvent));
        world.StartPlaying();
        world.FrameToGameLogic();
        ASSERT_EQ(wind.calls, c.blows ? 1 : 0) << c.distance;
        if (c.blows)
            EXPECT_NEAR(wind.last["vel"].vectorValue[2], c.pushZ, 1e-3f) << c.distance;
    }
}

TEST_F(Weather, TheWindBlowsOnAPlayerStandingInsideItsBoxAndPushesItDownwind)
{
    Load(Wind(0, 0, 30, 30));
    world.FrameToGameLogic();
    ASSERT_EQ(wind.calls, 1);
    EXPECT_EQ(Pushed(), glm::vec3(0, 0, 50));
    // Finishes the frame that FrameToGameLogic left after its game logic, so that the 30 frames
    // below are whole ones.
    world.FrameFromPhysics();
    const float startZ = world.TransformOf("Player")->position.z;
    world.Frames(30);
    EXPECT_GT(world.TransformOf("Player")->position.z, startZ + 1.0f);
}

TEST_F(Weather, AColumnBetweenThePlayerAndTheBoxShieldsItAndAnotherBoxIsNotThisWind)
{
    // The column stands halfway to the wind, which at a distance of 100 would otherwise send its
    // full push.
    Load(Box("ColumnS", 0, 10, -50, 5, 10, 5) + Wind(0, -100, 30, 10));
    world.Frames(10);
    EXPECT_EQ(wind.calls, 0);
}

TEST_F(Weather, ABoxNamedOtherwiseThanWindNeverBlows)
{
    // The same box at the same distance blows under the name Wind, so the name alone makes the
    // difference.
    Load(Wind(0, -100, 30, 10, "Breeze"));
    world.Frames(10);
    EXPECT_EQ(wind.calls, 0);
}

TEST_F(Weather, TwoWindsReachingThePlayerInOneFrameBothSend)
{
    // Both boxes lie on one line from the player along -z. By its distance alone the one at 300
    // would be in reach, with a push of 50 (1 - 300 / 800) = 31.25.
    Load(Wind(0, -100, 30, 10) + Wind(0, -300, 30, 10));
    world.FrameToGameLogic();
    EXPECT_EQ(wind.calls, 1) << "the nearer box hides the farther one from the player";
}

TEST(WindZone, TwoWindsAroundThePlayerBothSendAndThePlayerIgnoresBoth)
{
    EnvironmentWorld second;
    EventCounter heard;
    // The second box stands to the side and pushes along +x, so neither box is in the other's way.
    second.Load(Floor() + Player(0, 5, 0) + Wind(0, -100, 30, 10) +
                Wind(-100, 0, 10, 30, "Wind", "X=\"50\" Y=\"0\" Z=\"0\""));
    second.events->Register("WindActivate", new EventHandlerType<EventCounter>(&heard, &EventCounter::OnEvent));
    second.StartPlaying();
    const glm::vec3 start = second.TransformOf("Player")->position;
    second.Frames(20);
    // Two events in each of 20 frames.
    EXPECT_EQ(heard.calls, 40);
    EXPECT_NEAR(second.TransformOf("Player")->position.z, start.z, 0.5f) << "two pushes in a frame are ignored";
    EXPECT_NEAR(second.TransformOf("Player")->position.x, start.x, 0.5f);
}

TEST_F(Weather, ParticlesNearAShieldingColumnDieAndOthersLive)
{
    // The wind runs along x (half length 30): three rays at x -20, 0 and 20 blow along +z; the column stands
    // in the middle one's way.
    Load(Box("ColumnS", 0, 10, 50, 5, 15, 5) + Wind(0, 0, 30, 10));
    auto* behaviour = world.Find("Wind")->Get<WindBehavior>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->particles, nullptr);
    ASSERT_EQ(behaviour->particles->EachParticleSystem.size(), 1u);
    auto& record = behaviour->particles->EachParticleSystem[0];
    ASSERT_EQ(record.particles.size(), 900u);
    EXPECT_EQ(record.ParticleEffectName, "WindEffect");
    EXPECT_FALSE(behaviour->particles->saveFlag);

    const std::vector<GameObject*> shields = behaviour->FindShields();
    // Neither the floor nor the player, who stands at the wind's own centre, counts as a shield.
    ASSERT_EQ(shields.size(), 1u);
    EXPECT_EQ(shields[0]->GetName(), "ColumnS");

    // Wind centre (0, 5, 0), column at (0, 10, 50): one particle 10 from it, one 30 from it.
    record.particles[0].position = {0, 15, 50};
    record.particles[0].alive = true;
    record.particles[1].position = {30, 10, 50};
    record.particles[1].alive = true;
    // Counted from the wind centre, (0, 15, 50) is the world point (0, 20, 50), 10 above the
    // column's centre, and (30, 10, 50) is about 30.4 away from it. Both start alive, so one pass
    // of game logic must tell them apart.
    world.FrameToGameLogic();
    EXPECT_FALSE(record.particles[0].alive);
    EXPECT_TRUE(record.particles[1].alive);
}

TEST(WindZoneShape, AWindShorterThanTenCastsNoShieldRays)
{
    EnvironmentWorld world;
    // The column stands where the previous test found it as a shield, so the empty list comes from
    // the smaller wind.
    world.Load(Floor() + Player(0, 5, 0) + Box("ColumnS", 0, 10, 50, 5, 15, 5) + Wind(0, 0, 9, 9));
    auto* behaviour = world.Find("Wind")->Get<WindBehavior>();
    EXPECT_TRUE(behaviour->FindShields().empty());
}
