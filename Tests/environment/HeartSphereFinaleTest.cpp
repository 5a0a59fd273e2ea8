/*
 * Plays the sphere's whole sequence in a small room built from text and checks its timing in
 * frames. The tests move the player by writing its position, step the world until the sphere's
 * state changes and compare the number of frames with the expected seconds. The phases build on
 * each other: the start line, the laser pairs, the bridges and the sinking sphere, the elevator
 * trigger, the ride, the last bridges and the hide triggers. Some tests call the sphere's own
 * methods to enter a phase directly.
 */
#include "environment/ElevatorCollisionBehavior.h"
#include "environment/HeartSphereBehavior.h"
#include "environment/HexagonBridgeBehavior.h"

#include "flow/PauseMenuBehavior.h"
#include "graphics/RenderableShoot.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "physics/CollisionCmp.h"
#include "player/LaserEmitterHeartBehavior.h"
#include "player/PlayerWorld.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using PlayerLevels::Box;

// Both alpha values are 1 in the text, so a bridge that is found at 0 after loading was hidden by
// its behaviour and not by the level.
std::string Renderable()
{
    return "<RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><VertShader string=\"SpecNorm.vert\"/>"
           "<FragShader string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"1\"/><AlphaText3 float=\"1\"/>"
           "</RenderableSpecNormMultiTex>";
}

std::string At(float x, float y, float z)
{
    auto f = [](float v) { return std::to_string(v); };
    return "<Transform><Pos X=\"" + f(x) + "\" Y=\"" + f(y) + "\" Z=\"" + f(z) + "\"/></Transform>";
}

// The sphere starts at y = 400, so sinking by 300 leaves it at 100. The panels are nested objects,
// which makes them the sphere's children, in the order written here.
std::string SphereXml()
{
    return "<GameObject name=\"Heart_Sphere\"><NeedSpace bool=\"0\"/>" + At(200, 400, 0) + Renderable() +
           "<HeartSphereBehavior/><GameObject name=\"Panel0\"><NeedSpace bool=\"0\"/>" + At(5, 0, 0) +
           "</GameObject><GameObject name=\"Panel1\"><NeedSpace bool=\"0\"/>" + At(-5, 0, 0) + "</GameObject></GameObject>\n";
}

// Pair k is L and R with the same number, at height 20 k on opposite sides: L3 is at (300, 60,
// 50), R3 at (300, 60, -50).
std::string Lasers()
{
    std::string text;
    for (int k = 1; k <= 4; ++k)
        for (const char* side : {"L", "R"})
            text += "<GameObject name=\"" + std::string(side) + std::to_string(k) + "\"><NeedSpace bool=\"0\"/>" +
                    At(300, 20.0f * k, side[0] == 'L' ? 50.0f : -50.0f) + "<LaserEmitterHeartBehavior/></GameObject>\n";
    return text;
}

/// Bridge k (0..10) in a row above the floor, solid in the file (its behaviour makes it not solid).
std::string Bridge(int k)
{
    // The number goes into the name, by which the tests look the bridge up, and into the part of
    // its behaviour. Both must agree for the slot checks on the sphere's bridges to mean anything.
    const std::string bridge = Renderable() + "<HexagonBridgeBehavior><part int=\"" + std::to_string(k) +
                               "\"/></HexagonBridgeBehavior>";
    return Box("Bridge" + std::to_string(k), 100.0f + 10.0f * k, 50, 200, 4, 1, 4, bridge);
}

// The parts are 50 high like the bridges and lie at z = 300, away from the triggers, so a player
// placed in a trigger does not touch them.
std::string ElevatorPart(int k)
{
    return Box("Elevator" + std::to_string(k), 100.0f + 10.0f * k, 50, 300, 4, 1, 4,
               "<ElevatorCollisionBehavior><part int=\"" + std::to_string(k) + "\"/></ElevatorCollisionBehavior>");
}

/// The final room at its smallest: the player behind the start line, the sphere, its lasers, bridges,
/// elevator, triggers, the floor that turns to lava and the pause menu.
std::string FinalRoom()
{
    // The player begins at z = -40, ten behind the start line at -30, so loading alone does not
    // start the sequence.
    std::string text = PlayerLevels::Floor() + PlayerLevels::Player(0, 5, -40) + SphereXml() + Lasers();
    for (int k = 0; k < 11; ++k)
        text += Bridge(k);
    for (int k = 0; k < 4; ++k)
        text += ElevatorPart(k);
    // The triggers all lie at z = -100, behind the start line, and apart in x: the elevator's at
    // -60, the hide triggers at 40, 80 and 120. Placing the player in one therefore neither
    // crosses the line nor touches another trigger.
    text += Box("ElevatorTrigger", -60, 5, -100, 5, 5, 5, "", false);
    for (int k = 0; k < 3; ++k)
        text += Box("HideBridgeTrigger" + std::to_string(k), 40.0f * (k + 1), 5, -100, 5, 5, 5, "", false);
    // At the end of the ride this object is gone and one named Lava is there instead.
    text += "<GameObject name=\"PreLava\">" + At(0, -200, 0) + "</GameObject>\n";
    text += "<GameObject name=\"Pause_Fader\"><NeedSpace bool=\"0\"/><PauseMenuBehavior/></GameObject>\n";
    return text;
}

// The helpers for the phases must be called in order: Start, then CrossStartLine or RunEntrance
// (which crosses the line itself), then RideUp. An ASSERT inside a helper ends only that helper,
// not the test that called it.
struct HeartSphereFinaleTest : ::testing::Test
{
    PlayerWorld world{true};

    void Start(const std::string& level = FinalRoom())
    {
        world.Load(level);
        world.StartPlaying();
    }
    HeartSphereBehavior* Sphere() { return world.Find("Heart_Sphere")->Get<HeartSphereBehavior>(); }
    Transform* SphereTransform() { return world.TransformOf("Heart_Sphere"); }
    void PlacePlayer(float x, float y, float z)
    {
        Transform* player = world.TransformOf("Player");
        player->position = glm::vec3(x, y, z);
        // Without this the speed gathered while falling would carry on and could take the player
        // out of the place it was just put in.
        world.BodyOf("Player")->velocity = glm::vec3(0.0f);
    }
    /// The sphere's live tween of the name, or null.
    Tween* SphereTween(const std::string& name)
    {
        // No tween component simply means no tween. A finished tween, or one waiting in the delete
        // list, can still be in Tweens, so both are left out; otherwise a removed bobbing would
        // still look alive.
        if (auto* cmp = world.Find("Heart_Sphere")->Get<TweenCmp>())
            for (Tween* tween : cmp->Tweens)
                if (tween->Name == name && !tween->Finished &&
                    std::find(cmp->DeleteList.begin(), cmp->DeleteList.end(), tween) == cmp->DeleteList.end())
                    return tween;
        return nullptr;
    }
    bool LaserOn(const std::string& name) { return world.Find(name)->Get<LaserEmitterHeartBehavior>()->on; }
    RenderableSpecNormMultiTex* BridgeLook(int k)
    {
        return world.Find("Bridge" + std::to_string(k))->Get<RenderableSpecNormMultiTex>();
    }
    bool Solid(const std::string& name) { return world.Find(name)->Get<CollisionCmp>()->ResolveCollision; }
    /// Frames until the condition holds after a frame (at most the limit); -1 when it never does.
    int FramesUntil(const std::function<bool()>& condition, int limit)
    {
        // The condition is tested only after a frame, so the smallest result is 1, even if it held
        // before the call. Results of calls in a row can therefore be added up to an elapsed time.
        for (int frame = 1; frame <= limit; ++frame)
        {
            world.Frame();
            if (condition())
                return frame;
        }
        return -1;
    }
    /// Crosses the start line and runs the frame that starts the sequence.
    void CrossStartLine()
    {
        PlacePlayer(0, 5, -20);
        world.Frame();
        ASSERT_TRUE(Sphere()->elevatorStarted);
    }
    /// From the start until the sphere has sunk (the bridges have appeared by then).
    void RunEntrance()
    {
        CrossStartLine();
        // The sequence needs about 11 s: one second to the first laser pair and ten for the
        // sinking. The limit leaves one second to spare.
        ASSERT_GT(FramesUntil([&] { return Sphere()->entranceDone; }, 12 * 60), 0);
    }
    /// Stands in the elevator trigger until the ride has begun.
    void RideUp()
    {
        // Needs a finished entrance, because the trigger waits for it. Seven bridges then fade
        // half a second apart, 3.5 s in all, within the limit of 5.
        PlacePlayer(-60, 5, -100);
        ASSERT_GT(FramesUntil([&] { return Sphere()->riding; }, 5 * 60), 0);
    }
};
}

TEST_F(HeartSphereFinaleTest, TheStartLineIsStrict)
{
    Start();
    // -30 lies exactly on the line and must not start the sequence; -29.9 below must.
    for (float z : {-40.0f, -30.0f})
    {
        PlacePlayer(0, 5, z);
        world.Frames(5);
        EXPECT_FALSE(Sphere()->elevatorStarted) << "z " << z;
    }
    PlacePlayer(0, 5, -29.9f);
    world.Frame();
    EXPECT_TRUE(Sphere()->elevatorStarted);
}

TEST_F(HeartSphereFinaleTest, InTheEditorTheSequenceNeverStarts)
{
    // Resetting first destroys the old engine before the new one is made; a plain assignment would
    // build the new one while the old one still exists.
    world.objects.engine.reset();
    world.objects.engine = std::make_unique<Engine>(Engine::WithoutSystems{}, true);
    // The mode the behaviours read is the logic manager's, fixed when it is made.
    world.objects.logic = std::make_unique<GameLogicManager>(true);
    world.objects.logic->Init();
    Start();
    PlacePlayer(0, 5, 0);
    // Two seconds past the line, enough for the first laser pair to come on if the sequence had
    // started.
    world.Frames(120);
    EXPECT_FALSE(Sphere()->elevatorStarted);
    EXPECT_FALSE(LaserOn("L1"));
}

TEST_F(HeartSphereFinaleTest, TheLaserPairsComeOnASecondApartWhileTheSphereSinksAndTheBridgesAppear)
{
    Start();
    PlacePlayer(-60, 5, -100);   // the elevator trigger (behind the start line) before the start does nothing
    world.Frames(10);
    EXPECT_FALSE(Sphere()->elevatorTriggered);
    const float startY = SphereTransform()->position.y;
    CrossStartLine();
    // Counts the frames since the crossing, for the check of the whole entrance further down.
    int elapsed = 0;
    for (int pair = 1; pair <= 4; ++pair)
    {
        SCOPED_TRACE(pair);
        const std::string left = "L" + std::to_string(pair), right = "R" + std::to_string(pair);
        // The limit of 70 is close to the expected 60, so a pair that is late returns -1 or a
        // count outside the tolerance.
        const int frames = FramesUntil([&] { return LaserOn(left); }, 70);
        EXPECT_NEAR(frames, 60, 1) << "one second after the previous pair";
        elapsed += frames;
        EXPECT_TRUE(LaserOn(right));
        if (pair < 4)
            EXPECT_FALSE(LaserOn("L" + std::to_string(pair + 1)));
        if (pair == 1)
        {
            EXPECT_TRUE(world.CurrentCamera().shaking);
            EXPECT_NE(SphereTween("HexagonEntrance"), nullptr);
        }
    }
    // The fourth pair started the bridges: bridge k is solid from 0.5 k s and faded in 0.5 s later.
    EXPECT_TRUE(Solid("Bridge0"));
    EXPECT_FALSE(Solid("Bridge1"));
    for (int k = 1; k <= 7; ++k)
    {
        SCOPED_TRACE(k);
        const int frames = FramesUntil([&] { return Solid("Bridge" + std::to_string(k)); }, 40);
        EXPECT_NEAR(frames, 30, 1);
        elapsed += frames;
        // A fade lasts as long as the gap between two bridges, so bridge k - 1 is done just when
        // bridge k becomes solid.
        EXPECT_NEAR(BridgeLook(k - 1)->alphaText2, 0.6f, 1e-3f) << "the previous bridge has faded in";
        EXPECT_NEAR(BridgeLook(k - 1)->alphaText3, 1.0f, 1e-3f);
        EXPECT_NE(Sphere()->bridgeEffectTweens[k - 1], nullptr) << "and pulses";
    }
    // Bridge 7 has no successor to wait for, so its fade of 30 frames is played out here, with one
    // frame more.
    world.Frames(31);
    elapsed += 31;
    EXPECT_NE(Sphere()->bridgeEffectTweens[7], nullptr);
    EXPECT_EQ(Sphere()->showBridgeStep, 9) << "the show chain has ended";
    // Bridges 8 to 10 are not part of this chain; they appear after the ride.
    EXPECT_FALSE(Solid("Bridge8"));
    EXPECT_FLOAT_EQ(BridgeLook(8)->alphaText2, 0.0f);
    // The camera shake rises for 5 s from the first pair and fades over the next 5.
    EXPECT_FALSE(Sphere()->entranceDone);
    const int sunk = FramesUntil([&] { return Sphere()->entranceDone; }, 8 * 60);
    // About 4 * 60 + 7 * 30 + 31 = 481 frames have passed by now, so some 179 remain of the 660:
    // one second before the first pair and ten after it.
    EXPECT_NEAR(elapsed + sunk, 60 + 600, 2) << "the entrance takes 10 s from the first pair";
    world.Frames(2);
    EXPECT_NEAR(SphereTransform()->position.y, startY - 300.0f, 0.5f);
    EXPECT_FALSE(world.CurrentCamera().shaking);
    // The offset is the sphere's height minus the bridges' height: about 400 - 300 - 50 = 50.
    EXPECT_NEAR(Sphere()->bridgeOffset, startY - 300.0f - 50.0f, 0.5f);
}

TEST_F(HeartSphereFinaleTest, AnEarlyElevatorTriggerWaitsForTheEntranceThenTheBridgesFadeAndTheRideEnds)
{
    Start();
    CrossStartLine();
    // Five seconds after the crossing all four laser pairs are on and the bridges have been coming
    // for one second, with about six seconds of the entrance left.
    world.Frames(5 * 60);   // the bridges are still appearing
    PlacePlayer(-60, 5, -100);
    const int waited = FramesUntil([&] { return Sphere()->elevatorTriggered; }, 10 * 60);
    EXPECT_TRUE(Sphere()->entranceDone) << "the trigger waited for the sphere to sink";
    // With about 360 frames left of the entrance, a trigger that did not wait would come far
    // earlier than 300.
    EXPECT_GT(waited, 5 * 60);
    PauseMenuBehavior* pause = world.Find("Pause_Fader")->Get<PauseMenuBehavior>();
    // The restart stays locked from the trigger to the end of the ride.
    EXPECT_TRUE(pause->IsRestartLocked());
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Solid("Elevator" + std::to_string(k)));
    // Bridges 7 to 1 fade out half a second apart; then the ride starts.
    for (int k = 7; k >= 1; --k)
    {
        SCOPED_TRACE(k);
        EXPECT_NE(Sphere()->bridgeTweens[k], nullptr);
        EXPECT_EQ(Sphere()->bridgeEffectTweens[k], nullptr) << "its pulse was removed";
        // Bridge 0 is not faded, since it is the platform of the ride. After bridge 1 the next
        // event is therefore the ride itself and not another fade.
        const int next = FramesUntil([&] { return k == 1 ? Sphere()->riding : Sphere()->bridgeTweens[k - 1] != nullptr; }, 40);
        EXPECT_NEAR(next, 30, 1) << "half a second per bridge";
    }
    for (int k = 1; k <= 7; ++k)
    {
        EXPECT_NEAR(BridgeLook(k)->alphaText2, 0.0f, 1e-4f) << k;
        EXPECT_TRUE(Solid("Bridge" + std::to_string(k))) << "hidden bridges stay solid";
    }
    EXPECT_TRUE(Sphere()->riding);
    EXPECT_NEAR(world.TransformOf("Bridge0")->position.y, 50.0f, 3.0f)
        << "the platform leaves from where it stands, wherever the bobbing left the sphere";
    EXPECT_NEAR(world.TransformOf("Elevator0")->position.y, 50.0f, 3.0f);
    EXPECT_NE(SphereTween("ElevatorUp"), nullptr);
    EXPECT_EQ(SphereTween("HeartIdle"), nullptr);
    EXPECT_GT(BridgeLook(0)->alphaText2, 0.5f) << "bridge 0 rides with the sphere, visible";
    // Kept from the start of the ride, so the arrival is checked against the offsets measured
    // then.
    const float bridgeOffset = Sphere()->bridgeOffset, elevatorOffset = Sphere()->elevatorOffset;
    world.Frames(10 * 60);
    const float y = SphereTransform()->position.y;
    EXPECT_GT(y, 500.0f);
    const float riding = world.TransformOf("Bridge0")->position.y;
    EXPECT_NEAR(riding, y - bridgeOffset, 10.0f) << "bridge 0 rides beside the sphere";
    // The last bridges travel with bridge 0 so that they are at the right height when they appear
    // at the top; the inner bridges stay below at 50.
    for (int k : {8, 9, 10})
        EXPECT_FLOAT_EQ(world.TransformOf("Bridge" + std::to_string(k))->position.y, riding) << k;
    EXPECT_FLOAT_EQ(world.TransformOf("Bridge5")->position.y, 50.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(world.TransformOf("Elevator" + std::to_string(k))->position.y, y - elevatorOffset, 10.0f);
    EXPECT_TRUE(pause->IsRestartLocked());
    // Half of the ride has been played, so about 600 frames remain; the limit gives one second
    // more.
    const int rest = FramesUntil([&] { return !Sphere()->riding; }, 11 * 60);
    EXPECT_NEAR(10 * 60 + rest, 20 * 60, 2) << "the ride takes 20 s";
    EXPECT_NEAR(SphereTransform()->position.y, HeartSphereBehavior::RideHeight, 1e-3f);
    for (int k : {0, 8, 9, 10})
        EXPECT_NEAR(world.TransformOf("Bridge" + std::to_string(k))->position.y,
                    HeartSphereBehavior::RideHeight - bridgeOffset, 1e-3f) << "arrived at the measured offset";
    EXPECT_NEAR(world.TransformOf("Elevator2")->position.y, HeartSphereBehavior::RideHeight - elevatorOffset, 1e-3f);
    EXPECT_NE(world.Find("Lava"), nullptr);
    EXPECT_EQ(world.Find("PreLava"), nullptr);
    EXPECT_FALSE(pause->IsRestartLocked());
    EXPECT_TRUE(Sphere()->watchHideTriggers);
    EXPECT_NE(SphereTween("HeartIdle"), nullptr);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Solid("Elevator" + std::to_string(k))) << "the last bridges start by opening the elevator";
    // The last bridges: 10, 9, 8, half a second apart.
    for (int k : {10, 9, 8})
    {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Solid("Bridge" + std::to_string(k)));
        // 30 frames for one bridge's fade and one more for the next bridge to start.
        world.Frames(31);
        EXPECT_NEAR(BridgeLook(k)->alphaText2, 0.6f, 0.05f);
    }
    EXPECT_NE(Sphere()->bridgeEffectTweens[8], nullptr);
    // The counter rests at 6 once bridges 10, 9 and 8 have been shown.
    EXPECT_EQ(Sphere()->lastBridgeStep, 6);
}

TEST_F(HeartSphereFinaleTest, AHideTriggerAfterTheRideFadesTheOuterBridgesEachLosingItsCollisionAfterItsFade)
{
    Start();
    RunEntrance();
    RideUp();
    ASSERT_GT(FramesUntil([&] { return Sphere()->watchHideTriggers; }, 21 * 60), 0);
    // The last three bridges need 1.5 s to appear, so their chain is over before the hiding
    // starts.
    world.Frames(2 * 60);
    PlacePlayer(80, 5, -100);   // the second hide trigger
    world.Frame();
    world.Frame();
    ASSERT_TRUE(Sphere()->outerBridgesHidden);
    int previous = -1;
    // The fades run in this order, half a second apart. Each bridge loses its collision only when
    // its own fade ends, which is when the next one starts.
    for (int k : {0, 10, 9, 8})
    {
        SCOPED_TRACE(k);
        EXPECT_NE(Sphere()->bridgeTweens[k], nullptr);
        EXPECT_EQ(Sphere()->bridgeEffectTweens[k], nullptr);
        EXPECT_TRUE(Solid("Bridge" + std::to_string(k))) << "solid while it fades";
        if (previous >= 0)
            EXPECT_FALSE(Solid("Bridge" + std::to_string(previous)));
        world.Frames(30);
        previous = k;
    }
    // Bridge 8 is the last, so its collision goes one frame later, with no next bridge to wait
    // for.
    world.Frame();
    EXPECT_FALSE(Solid("Bridge8"));
    for (int k : {0, 10, 9, 8})
        EXPECT_NEAR(BridgeLook(k)->alphaText2, 0.0f, 1e-4f) << k;
    // The inner bridges were hidden before the ride, and that chain leaves them solid.
    EXPECT_TRUE(Solid("Bridge1")) << "the inner bridges are untouched";
    // The first hide trigger, touched after the second one has fired, must not start the fades
    // again.
    PlacePlayer(40, 5, -100);
    world.Frames(60);
    EXPECT_EQ(Sphere()->bridgeStep, 6) << "fired once";
}

TEST_F(HeartSphereFinaleTest, HidingStartedWhileTheBridgesStillAppearReachesTheRideAndBothChainsEnd)
{
    Start();
    CrossStartLine();
    // 305 frames: the fourth laser pair and bridge 0 come at about 240, bridge 1 at 270 and bridge
    // 2 at 300, with 5 to spare.
    world.Frames(4 * 60 + 2 * 30 + 5);   // bridges 0 to 2 shown, the show chain runs on
    ASSERT_GE(Sphere()->showBridgeStep, 2);
    ASSERT_LT(Sphere()->showBridgeStep, 9);
    Sphere()->bridgeStep = 7;   // what the elevator trigger does
    Sphere()->HideBridges();
    const int frames = FramesUntil([&] { return Sphere()->riding; }, 8 * 60);
    ASSERT_GT(frames, 0) << "the ride starts";
    // Seven bridges at 30 frames each. The wider tolerance covers the show chain that is still
    // running beside this one.
    EXPECT_NEAR(frames, 7 * 30, 8);
    // The two chains count separately. With a shared counter each would move the other's step, and
    // the ride might never be reached.
    EXPECT_EQ(Sphere()->showBridgeStep, 9) << "the show chain ended on its own counter";
    EXPECT_EQ(Sphere()->bridgeStep, -1);
    world.Frames(2);
    int pulses = 0;
    // A set slot counts one. At most bridges 0 to 7 have been shown, so more than 8 pulses would
    // mean that some bridge has too many.
    for (Tween* pulse : Sphere()->bridgeEffectTweens)
        pulses += pulse != nullptr;
    EXPECT_LE(pulses, 8) << "no bridge pulses twice";
}

TEST_F(HeartSphereFinaleTest, TheEndingRisesTheSphereAndShootsVolleysOfFourFromAReusedPool)
{
    Start();
    world.Frames(2);
    // Called directly, without the entrance, so that there is a bobbing for the ending to remove.
    Sphere()->StartHeartIdle();
    Tween* idle = Sphere()->idleTween;
    ASSERT_NE(idle, nullptr);
    const float y = SphereTransform()->position.y;
    Sphere()->StartEnding();
    EXPECT_EQ(SphereTween("HeartIdle"), nullptr) << "the bobbing was removed";
    Tween* up = SphereTween("HeartUp");
    ASSERT_NE(up, nullptr);
    // The rise takes over the slot of the bobbing tween.
    EXPECT_EQ(Sphere()->idleTween, up);
    EXPECT_TRUE(world.CurrentCamera().shaking);
    EXPECT_FLOAT_EQ(world.CurrentCamera().shakeAmplitude, 0.004f);
    // The beam timer is tested before the frame time is added: the volley comes on the first frame past 0.2 s.
    float summed = 0.0f;
    // Repeats the timer's own float sum instead of dividing 0.2 by the frame time: rounding
    // decides whether twelve or thirteen frames pass 0.2. The count starts at 1 because the volley
    // comes one frame after the sum has passed the limit.
    int framesToVolley = 1;
    while (!(summed > 0.2f))
    {
        summed += PlayerWorld::Dt;
        ++framesToVolley;
    }
    // One frame short of the volley, so the pool is still empty; the next frame must fill it.
    world.Frames(framesToVolley - 1);
    EXPECT_TRUE(Sphere()->beamPool.empty());
    world.Frame();
    ASSERT_EQ(Sphere()->beamPool.size(), 4u);
    world.Frame();
    for (GameObject* beam : Sphere()->beamPool)
    {
        auto* shoot = beam->Get<RenderableShoot>();
        ASSERT_NE(shoot, nullptr);
        EXPECT_EQ(shoot->mode, 1);
        // Beams are between 200 and 400 long; the small margin allows for rounding in the length.
        const float length = glm::length(shoot->end - shoot->start);
        EXPECT_GE(length, 200.0f - 1e-3f);
        EXPECT_LE(length, 400.0f + 1e-3f);
        shoot->active = false;   // as a finished beam of mode 1 leaves it
    }
    world.Frames(framesToVolley);
    EXPECT_EQ(Sphere()->beamPool.size(), 4u) << "finished beams are shot again";
    // This time no beam was switched off by hand, so the pool has none to give and grows by four.
    world.Frames(framesToVolley);
    EXPECT_EQ(Sphere()->beamPool.size(), 8u) << "beams still running: new ones join the pool";
    world.Frames(8 * 60);
    EXPECT_NEAR(SphereTransform()->position.y, y + 160.0f, 1e-2f);
    // Must do nothing now, since a bobbing would replace the rise and move the sphere from its
    // final height.
    Sphere()->StartHeartIdle();   // a finishing entrance or ride
    EXPECT_EQ(SphereTween("HeartIdle"), nullptr) << "nothing takes the risen sphere back to bobbing";
}

TEST_F(HeartSphereFinaleTest, NeighbouringPanelsSpinOppositeWaysHalfARadianASecond)
{
    Start();
    world.Frames(60);
    std::vector<float> angles;
    for (GameObject* panel : world.Find("Heart_Sphere")->Children)
    {
        const glm::quat q = panel->Get<Transform>()->rotation;
        // For a turn by angle a about y, q.y is sin(a / 2) and q.w is cos(a / 2), so this recovers
        // a with its sign. A turn of -0.5 has y = -0.247 and w = 0.969.
        angles.push_back(2.0f * std::atan2(q.y, q.w));
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    }
    ASSERT_EQ(angles.size(), 2u);
    // Load runs no game logic frames; the 60 frames turn each panel by half a radian.
    EXPECT_NEAR(angles[0], -0.5f, 1e-3f);
    EXPECT_NEAR(angles[1], 0.5f, 1e-3f);
    // The sphere and its panels are both marked to be drawn regardless.
    EXPECT_TRUE(world.Find("Heart_Sphere")->ForceDraw);
    EXPECT_TRUE(world.Find("Panel1")->ForceDraw);
}

TEST_F(HeartSphereFinaleTest, PiecesWithOtherNumbersAreIgnoredAndStartHiddenAndNotSolid)
{
    // Parts are numbered 0 to 10 for bridges and 0 to 3 for the elevator, so these two are the
    // first numbers beyond each range.
    Start(FinalRoom() + Bridge(11) + ElevatorPart(4));
    for (int k = 0; k < 11; ++k)
    {
        EXPECT_EQ(Sphere()->bridges[k], world.Find("Bridge" + std::to_string(k))) << k;
        EXPECT_FALSE(Solid("Bridge" + std::to_string(k)));
        EXPECT_FLOAT_EQ(BridgeLook(k)->alphaText2, 0.0f);
        EXPECT_FLOAT_EQ(BridgeLook(k)->alphaText3, 0.0f);
    }
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(Sphere()->elevatorParts[k], world.Find("Elevator" + std::to_string(k))) << k;
        EXPECT_FALSE(Solid("Elevator" + std::to_string(k)));
    }
    // The extra pieces must not have taken any slot, for example by overwriting a valid one.
    for (GameObject* bridge : Sphere()->bridges)
        EXPECT_NE(bridge, world.Find("Bridge11"));
    for (GameObject* part : Sphere()->elevatorParts)
        EXPECT_NE(part, world.Find("Elevator4"));
}

TEST_F(HeartSphereFinaleTest, ARoomMissingItsPiecesReportsEachOnceAndStillRunsToTheEnd)
{
    // Only the player, the sphere and its first laser: no bridges, elevator, triggers, sky box or pause menu.
    testing::internal::CaptureStderr();
    Start(PlayerLevels::Floor() + PlayerLevels::Player(0, 5, -40) + SphereXml() +
          "<GameObject name=\"L1\"><NeedSpace bool=\"0\"/>" + At(300, 20, 0) + "<LaserEmitterHeartBehavior/></GameObject>\n");
    CrossStartLine();
    // The entrance lasts 11 s from the crossing, so 12 s end it even without bridges.
    world.Frames(12 * 60);
    EXPECT_TRUE(Sphere()->entranceDone);
    Sphere()->bridgeStep = 7;
    Sphere()->HideBridges();   // the elevator chain without pieces runs straight to the ride
    // Without bridges there is no fade to wait for, so the chain runs through within this one call
    // and no frame is needed.
    EXPECT_TRUE(Sphere()->riding);
    // One second more than the ride's 20 s.
    world.Frames(21 * 60);
    EXPECT_FALSE(Sphere()->riding);
    EXPECT_EQ(Sphere()->lastBridgeStep, 6);
    Sphere()->StartEnding();
    world.Frames(60);
    // Read only after the ending, so that complaints from each phase are included; this call also
    // ends the capture.
    const std::string errors = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& text) {
        int n = 0;
        // The search goes on one character past each hit, so it stops when find returns npos.
        for (std::size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1))
            ++n;
        return n;
    };
    // One report each, although the sequence ran for more than half a minute: a complaint repeated
    // every frame would give hundreds.
    EXPECT_EQ(count("\"Skybox\""), 1) << errors;
    EXPECT_EQ(count("laser pair 2"), 1) << errors;
    EXPECT_EQ(count("bridge 3 is missing"), 1) << errors;
    EXPECT_EQ(count("\"PreLava\""), 1) << errors;
    EXPECT_EQ(count("Pause_Fader"), 1) << errors;
}
