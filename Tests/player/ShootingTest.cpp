/*
 * Plays small levels frame by frame and checks what a mouse click does to the aimed column, the
 * crosshair, the hand and the beam. A test builds its level as XML, starts it, points the view by
 * hand and then steps frames, so the aim must be set before the frame that reads it. A click
 * leaves a latch and a pending shot on the player. Where the level has a hand, the hand takes that
 * shot in the same frame and launches the beam; without one the pending shot stays readable.
 */
#include "ShootingWorld.h"

#include <gtest/gtest.h>

using namespace ShootingLevels;

namespace
{
// One row of the table below: a column's name, start state and blocked flag, the button clicked,
// and the two movement flags expected right after the click.
struct ShotCase
{
    const char* name;
    int state;
    bool blocked;
    // 0 is the left button and 1 the right, as the test name generator spells them.
    int button;
    bool growing;
    bool shrinking;
};

class ShotAtColumn : public ::testing::TestWithParam<ShotCase>
{
};
}

TEST_P(ShotAtColumn, MovesTheColumnTheButtonAndKindAsk)
{
    const ShotCase& shot = GetParam();
    ShootingWorld world;
    world.Start(Column(shot.name, shot.state, shot.blocked));
    world.AimAtColumn();
    world.Frame();
    ColumnBehavior* column = world.ColumnNamed(shot.name);
    // The column must be at rest before the click, otherwise a flag read afterwards could come
    // from the level's start instead of the shot.
    ASSERT_FALSE(column->growing || column->shrinking);

    world.Click(shot.button);
    EXPECT_EQ(column->growing, shot.growing);
    EXPECT_EQ(column->shrinking, shot.shrinking);
    // The latch holds the button plus one, so left gives 1 and right gives 2, which leaves 0
    // distinct from both buttons.
    EXPECT_EQ(world.player->shooting.clickLatch, shot.button + 1);
    EXPECT_NE(world.player->shooting.pendingShot, 0) << "every shot fires the hand, even one that moves nothing";
    // The ray meets the column's box before its centre at (30, 0, 0), hence the wide tolerance. It
    // still rules out a miss, which ends 600 units away.
    EXPECT_LT(glm::length(world.player->shooting.shotEnd - glm::vec3(30, 0, 0)), 6.0f) << "the beam ends on the hit";
}

// The button alone does not decide the direction: a left click raises ColumnS from state 0 but
// lowers ColumnAG from state 1. The last three rows are shots that hit and move nothing: a right
// click on ColumnAS, a blocked ColumnS, and ColumnM.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotAtColumn,
    ::testing::Values(ShotCase{"ColumnS", 0, false, 0, true, false}, ShotCase{"ColumnS", 1, false, 1, false, true},
                      ShotCase{"ColumnAG", 1, false, 0, false, true}, ShotCase{"ColumnAS", 1, false, 1, false, false},
                      ShotCase{"ColumnS", 0, true, 0, false, false}, ShotCase{"ColumnM", 0, false, 0, false, false}),
    [](const ::testing::TestParamInfo<ShotCase>& info) {
        // GoogleTest needs unique names made of letters and digits. The "Blocked" part keeps
        // ColumnSBlockedLeft0 apart from ColumnSLeft0, two rows that differ in nothing else of the
        // name.
        return std::string(info.param.name) + (info.param.blocked ? "Blocked" : "") +
               (info.param.button == 0 ? "Left" : "Right") + std::to_string(info.param.state);
    });

TEST(Shooting, AMissLeavesTheColumnAndEndsSixHundredAlongTheViewFromTheBody)
{
    ShootingWorld world;
    world.Start(Column("ColumnS", 0));
    world.AimAtSky();
    world.Click(0);
    ColumnBehavior* column = world.ColumnNamed("ColumnS");
    EXPECT_FALSE(column->growing);
    EXPECT_EQ(column->columnState, 0);
    const glm::vec3 body = world.TransformOf("Player")->position;
    // The end point is measured from the player's position and not from the camera's eye; only the
    // direction comes from the camera.
    const glm::vec3 expected = body + 600.0f * glm::normalize(world.CurrentCamera().direction);
    EXPECT_LT(glm::length(world.player->shooting.shotEnd - expected), 0.5f);
    // This level has no hand to take the shot, so the left click's value of 1 is still there after
    // the frame.
    EXPECT_EQ(world.player->shooting.pendingShot, 1);
}

TEST(Shooting, BothButtonsInOneFrameTakeOnlyTheRisingShot)
{
    ShootingWorld world;
    world.Start(Column("ColumnS", 0));
    world.AimAtColumn();
    world.Frame();
    // Both buttons are set on the snapshot directly, because Click runs a frame of its own and
    // would deliver them one after the other.
    world.snapshot.SetMouseButton(0, true);
    world.snapshot.SetMouseButton(1, true);
    world.Frame();
    EXPECT_EQ(world.player->shooting.clickLatch, 1);
    EXPECT_TRUE(world.ColumnNamed("ColumnS")->growing);
    EXPECT_FALSE(world.ColumnNamed("ColumnS")->shrinking);
}

namespace
{
// Shared checks for the five crosshair parts, with the two resting looks written down once in Off
// and On.
class Crosshair : public ::testing::Test
{
protected:
    // Part 0 is the centre, whose width is checked. Parts 1 and 4 sit mirrored about the middle,
    // so one cornerX serves both with opposite signs. Parts 2 and 3 are compared by alpha only.
    void Expect(float alpha, float centreScaleX, float cornerX, const char* when)
    {
        for (int part = 0; part < 5; ++part)
            EXPECT_NEAR(world.Hud(part)->alpha, alpha, 1e-4f) << when << ", part " << part;
        EXPECT_NEAR(world.HudTransform(0)->scale.x, centreScaleX, 1e-4f) << when;
        EXPECT_NEAR(world.HudTransform(1)->position.x, -cornerX, 1e-5f) << when;
        EXPECT_NEAR(world.HudTransform(4)->position.x, cornerX, 1e-5f) << when;
    }
    void Off(const char* when) { Expect(0.75f, 0.132f, 0.004f, when); }
    // On target the parts are opaque, the centre is 1.5 times as wide (0.132 to 0.198) and the
    // checked corners have moved in to x 0.
    void On(const char* when) { Expect(1.0f, 0.198f, 0.0f, when); }

    ShootingWorld world;
};
}

TEST_F(Crosshair, HiddenWhileLoadingThenWidensOnATargetAndReturnsOffIt)
{
    // Load is used instead of Start, which would go straight on to playing and skip the loading
    // phase. The namespace must be spelled out, since inside this test plain Crosshair means the
    // fixture class.
    world.Load(PlayerLevels::Floor() + PlayerLevels::Player(0, 5, 0) + Column("ColumnS", 0) + ShootingLevels::Crosshair());
    world.Frame();
    EXPECT_EQ(world.Hud(0)->alpha, 0.0f) << "invisible during the loading screen";
    // Start normally fills in world.player; here the test has to do it before reading the shooting
    // state.
    world.player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    world.AimAtSky();
    world.Frame();
    Off("laid out");
    EXPECT_NEAR(world.HudTransform(2)->position.y, 0.007111f, 1e-6f);

    world.AimAtColumn();
    // 0.16 s is 9.6 frames, rounded up to 10, plus one for the completion, so 11 frames run.
    world.Frames(ShootingWorld::FramesFor(0.16f));
    EXPECT_TRUE(world.player->shooting.onTarget);
    On("on the column");
    EXPECT_EQ(world.player->shooting.crosshairOpacityTween[0], nullptr) << "the completion frees the slot";

    world.AimAtSky();
    world.Frames(ShootingWorld::FramesFor(0.16f));
    EXPECT_FALSE(world.player->shooting.onTarget);
    Off("off again");
}

TEST(CrosshairTargets, TheLoweringOnlyColumnAndABlockedColumnAreNoTargets)
{
    // A separate world is built for each column, so no aim count or crosshair state carries over
    // from the first case to the second.
    for (const std::string& column : {Column("ColumnAG", 1), Column("ColumnS", 0, true)})
    {
        ShootingWorld local;
        local.Start(column + ShootingLevels::Crosshair());
        local.AimAtColumn();
        // 20 frames are more than the 11 the crosshair needs to open and the 10 the hand needs to
        // aim, so a wrongly accepted target would show.
        local.Frames(20);
        EXPECT_FALSE(local.player->shooting.onTarget);
        EXPECT_EQ(local.player->shooting.framesOnTarget, 0);
        EXPECT_NEAR(local.Hud(0)->alpha, 0.75f, 1e-5f);
    }
}

TEST_F(Crosshair, LookingAwayMidwayTurnsTheRunningTweensRound)
{
    world.Start(Column("ColumnS", 0) + ShootingLevels::Crosshair());
    world.AimAtColumn();
    // Four frames stop inside the 0.16 s tween, which needs about ten, so the alpha is caught
    // strictly between its two ends.
    world.Frames(4);
    // The pointer is kept to tell a reversed tween from a replacement, which would sit in the same
    // slot at another address.
    Tween* running = world.player->shooting.crosshairOpacityTween[0];
    ASSERT_NE(running, nullptr);
    const float reached = world.Hud(0)->alpha;
    EXPECT_GT(reached, 0.75f);
    EXPECT_LT(reached, 1.0f);

    world.AimAtSky();
    world.Frame();
    EXPECT_EQ(world.player->shooting.crosshairOpacityTween[0], running) << "no new tween";
    EXPECT_TRUE(running->Reversed);
    const float turned = world.Hud(0)->alpha;
    world.Frame();
    EXPECT_LT(world.Hud(0)->alpha, turned) << "running back from where it stood";
    // The way back is only as long as the few frames already run forward, so 12 more are enough to
    // reach the resting look.
    world.Frames(12);
    Off("run back");
}

namespace
{
// Starts a level with a lowered ColumnS and the full hand, and leaves the view on the sky so that
// a test begins off target with the hand idle.
class Hand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Start(Column("ColumnS", 0) + ShootingLevels::Hand());
        hand = world.Hand();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the hand without checking it again.
        ASSERT_NE(hand, nullptr);
        for (int i = 0; i < HandBehavior::PartCount; ++i)
            ASSERT_NE(hand->partTransforms[i], nullptr) << HandBehavior::PartNames()[i];
        world.AimAtSky();
        world.Frame();
    }

    /// The pose values the hand settles at.
    void ExpectPose(const glm::vec3& offset, float a, float b, const char* when)
    {
        EXPECT_NEAR(hand->poseOffset.x, offset.x, 1e-4f) << when;
        EXPECT_NEAR(hand->poseOffset.y, offset.y, 1e-4f) << when;
        EXPECT_NEAR(hand->poseOffset.z, offset.z, 1e-4f) << when;
        EXPECT_NEAR(hand->poseA, a, 1e-3f) << when;
        EXPECT_NEAR(hand->poseB, b, 1e-3f) << when;
    }

    ShootingWorld world;
    HandBehavior* hand = nullptr;
};

// One hand pose: the call that starts it, the tween name and duration it must produce, and the
// values it must end on.
struct PoseCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*go)(HandBehavior&);
    glm::vec3 offset;
    float a, b, duration;
    int pose;
};
}

TEST_F(Hand, EveryPoseTweenReachesItsTableValues)
{
    // Idle and walk take their duration from the caller, while the others bring their own.
    // GoShrink and GoShrink2 share the pose HandShrink and differ in tween name and values, so the
    // name check is what tells them apart.
    const PoseCase poses[] = {
        {"HandGoIdle", [](HandBehavior& h) { h.GoIdle(0.4f); }, {0.12f, 0.18f, -0.05f}, -17, 13.5f, 0.4f, HandIdle},
        {"HandGoWalk", [](HandBehavior& h) { h.GoWalk(0.6f); }, {-0.03f, 0.1f, 0.15f}, -45.25f, 28.75f, 0.6f, HandWalk},
        {"HandGoShoot", [](HandBehavior& h) { h.GoShoot(); }, {0.1f, -0.1f, 0.1f}, -45, 10, 0.15f, HandShoot},
        {"HandGoShrink", [](HandBehavior& h) { h.GoShrink(); }, {0.1f, -0.1f, 0.1f}, -45, 10, 0.15f, HandShrink},
        {"HandGoShrink2", [](HandBehavior& h) { h.GoShrink2(); }, {0.1f, -0.05f, 0.05f}, -30, 8, 0.15f, HandShrink},
        {"HandGoAim", [](HandBehavior& h) { h.GoAim(); }, {0.1f, 0.025f, 0.0f}, -25, 6, 0.3f, HandAim},
        {"HandGoHidden", [](HandBehavior& h) { h.GoHidden(); }, {0.26f, 1.16f, 0.01f}, 45, 20, 1.0f, HandHidden}};
    // The cases run on one hand, so each tween starts where the previous one ended and must reach
    // its values from there.
    for (const PoseCase& expected : poses)
    {
        expected.go(*hand);
        ASSERT_NE(hand->poseTween, nullptr) << expected.name;
        EXPECT_EQ(hand->poseTween->Name, expected.name);
        EXPECT_FLOAT_EQ(hand->poseTween->Duration, expected.duration) << expected.name;
        EXPECT_EQ(hand->pose, expected.pose) << expected.name;
        // Run the tween alone, so the idle and walk rules do not replace it.
        for (int i = 0; i < ShootingWorld::FramesFor(expected.duration); ++i)
            world.tweens->Update(ShootingWorld::Dt);
        EXPECT_EQ(hand->poseTween, nullptr) << expected.name << " completed";
        ExpectPose(expected.offset, expected.a, expected.b, expected.name);
    }
}

TEST_F(Hand, AimingTenFramesTakesTheAimPoseAndLookingAwayReturnsToIdleAfterTheWait)
{
    world.AimAtColumn();
    // The frame run in SetUp looked at the sky, so the count of frames on target starts from zero
    // here.
    world.Frames(9);
    EXPECT_EQ(hand->pose, HandIdle);
    world.Frame();
    EXPECT_EQ(hand->pose, HandAim) << "the tenth frame on target";
    world.AimAtSky();
    // The 0.3 s aim tween gets 19 frames and finishes although the view has already turned away.
    world.Frames(ShootingWorld::FramesFor(0.3f));
    ExpectPose({0.1f, 0.025f, 0.0f}, -25, 6, "aimed");
    const float wait = hand->idleWait;
    EXPECT_TRUE(wait == 1.5f || wait == 2.0f);
    // Stops 12 frames short of the wait. For 1.5 s that is 90 - 19 - 12 = 59 frames, which with
    // the 19 above makes 78 since looking away.
    world.Frames(static_cast<int>(wait * 60.0f) - ShootingWorld::FramesFor(0.3f) - 12);
    EXPECT_EQ(hand->pose, HandAim) << "kept until the wait has passed";
    // Passes the wait by two frames (12 + 2) and then gives the return to idle 46 frames, enough
    // for a tween of 0.75 s.
    world.Frames(14 + ShootingWorld::FramesFor(0.75f));
    EXPECT_EQ(hand->pose, HandIdle);
    ExpectPose({0.12f, 0.18f, -0.05f}, -17, 13.5f, "back to idle");
}

TEST_F(Hand, WalkingTakesTheWalkPoseAndBobsOnceFastThenStoppingReturnsToIdle)
{
    world.Key(DIK_W, true);
    // Two frames are enough for the pose to change but not for the player to gain speed, which
    // separates the walk pose from the bob.
    world.Frames(2);
    EXPECT_EQ(hand->pose, HandWalk);
    EXPECT_EQ(hand->walkTween, nullptr) << "no bob below a speed of 100";
    world.Frames(38);
    ASSERT_TRUE(world.player->IsMovingFast());
    ASSERT_NE(hand->walkTween, nullptr);
    EXPECT_EQ(hand->walkTween->Name, "HandWalkGoWalk2");
    ExpectPose({-0.03f, 0.1f, 0.15f}, -45.25f, 28.75f, "walking");

    world.Key(DIK_W, false);
    // Releasing the key does not cut the bob short. The 90 frames let its cycle run out, which
    // brings walkOffset back to 0, and let the idle pose settle.
    world.Frames(90);
    EXPECT_EQ(hand->pose, HandIdle);
    EXPECT_EQ(hand->walkTween, nullptr) << "the running cycle finished and no new one began";
    EXPECT_NEAR(hand->walkOffset.x, 0.0f, 1e-4f);
    ExpectPose({0.12f, 0.18f, -0.05f}, -17, 13.5f, "stopped");
}

TEST_F(Hand, KeySixHidesTheHandUntilTheNextShot)
{
    world.Key(DIK_6, true);
    world.Frames(3);
    EXPECT_EQ(hand->pose, HandHidden);
    world.Key(DIK_6, false);
    // Two seconds cover the one-second hide tween and as much again, which shows that the idle
    // rule does not bring the hand back by itself.
    world.Frames(120);
    EXPECT_EQ(hand->pose, HandHidden);
    ExpectPose({0.26f, 1.16f, 0.01f}, 45, 20, "hidden");
    EXPECT_FALSE(hand->hidden) << "the debug key leaves the beams on";

    world.AimAtColumn();
    world.Click(0);
    world.Frame();
    EXPECT_EQ(hand->pose, HandShoot);
    EXPECT_EQ(world.player->shooting.shotBeams.size(), 1u);
}

// Follows one left shot from the click to the hand's return. The frame counts depend on each
// other, because Click also runs a frame; adding a step in the middle shifts the busy checks.
TEST_F(Hand, ALeftShotKeepsTheHandBusyFifteenUpdatesAndLaunchesTheBeam)
{
    world.AimAtColumn();
    world.Frame();
    world.Click(0);
    // The hand runs after the player: it took the shot and made the beam in the same frame.
    PlayerShooting& shooting = world.player->shooting;
    EXPECT_EQ(shooting.pendingShot, 0);
    EXPECT_TRUE(hand->leftShotRequested);
    ASSERT_EQ(shooting.shotBeams.size(), 1u);
    GameObject* beam = shooting.shotBeams.front();
    auto* beamRenderable = static_cast<RenderableShoot*>(beam->has("RenderableShoot"));
    EXPECT_TRUE(beamRenderable->active);
    EXPECT_EQ(beamRenderable->mode, 1);
    // The beam starts exactly at the palm's position in this frame, so the comparison has no
    // tolerance.
    EXPECT_EQ(beamRenderable->start, world.TransformOf("Palma")->position);
    EXPECT_FALSE(beam->NeedSpace);
    auto* beamLight = beam->Get<Light>();
    EXPECT_TRUE(beamLight->enabled);
    EXPECT_EQ(beamLight->IntDif, glm::vec3(0.0f, 0.6f, 1.0f));

    // The request becomes a running shot one frame after the click. The busy count starts with
    // this frame.
    world.Frame();
    EXPECT_TRUE(hand->leftBusy);
    EXPECT_TRUE(world.player->handBusy);
    EXPECT_EQ(hand->pose, HandShoot);
    ASSERT_NE(hand->pushTween, nullptr);
    EXPECT_EQ(hand->pushTween->Name, "HandShootGrowGo");
    EXPECT_TRUE(hand->light->enabled) << "the palm glows";

    world.Frames(5);
    world.Click(0);
    EXPECT_EQ(shooting.shotBeams.size(), 1u) << "a click while busy is ignored";
    EXPECT_FALSE(hand->leftShotRequested);
    // Since the start, 5 frames, the ignored click's single frame and these 8 make 14.
    world.Frames(8);
    EXPECT_TRUE(world.player->handBusy) << "14 updates after the start";
    world.Frame();
    EXPECT_FALSE(world.player->handBusy) << "the 15th update frees it";
    EXPECT_TRUE(hand->leftAnimActive);

    // Busy ends before the animation does: a new shot is allowed after 15 updates while the push
    // is still on its way back.
    world.Frames(30);
    EXPECT_FALSE(hand->leftAnimActive) << "the push has returned";
    EXPECT_NEAR(hand->shotPush, 0.0f, 1e-5f);
    EXPECT_FALSE(hand->light->enabled) << "the glow's back leg switched the palm light off";
    EXPECT_EQ(hand->pose, HandAim) << "standing: on to the aim pose";
}

// The column is in state 0, so a right click has nothing to lower. The hand then plays GoShrink2
// and the glow, lid and turning piece stay still.
TEST_F(Hand, ARightShotAtALoweredColumnOnlyJerksTheHandAndDrawsNoBeam)
{
    world.AimAtColumn();
    world.Frame();
    world.Click(1);
    world.Frame();
    EXPECT_TRUE(hand->rightBusy);
    EXPECT_FALSE(hand->rightShotOnRaised);
    EXPECT_EQ(hand->pose, HandShrink);
    EXPECT_EQ(hand->poseTween->Name, "HandGoShrink2");
    EXPECT_EQ(hand->glowTween, nullptr);
    EXPECT_EQ(hand->lidUpTween, nullptr);
    EXPECT_EQ(hand->piece1TurnTween, nullptr);
    EXPECT_TRUE(world.player->shooting.shotBeams.empty());
    // The push goes out and comes back within the 40 frames, so its highest value is collected on
    // the way; the end value alone would be 0.
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        world.Frame();
        peak = std::max(peak, hand->shotPush);
    }
    EXPECT_NEAR(peak, 0.15f, 5e-3f) << "the short push";
    EXPECT_NEAR(hand->shotPush, 0.0f, 1e-5f);
    EXPECT_EQ(hand->light->IntDif, glm::vec3(0.0f)) << "no glow";
}

TEST_F(Hand, TheBeamLightTravelsAlongAndGoesOutPastTheEnd)
{
    world.AimAtColumn();
    world.Frame();
    world.Click(0);
    GameObject* beam = world.player->shooting.shotBeams.front();
    auto* light = beam->Get<Light>();
    auto* mover = beam->Get<ShootBehavior>();
    const float length = glm::length(mover->end - mover->start);
    // Keeps the frame count below well above zero, and past the 15 updates in which the hand
    // ignores clicks.
    ASSERT_GT(length, 20.0f);
    // The light covers about one unit per frame, so the length doubles as a frame count. A beam of
    // 28.6 units is checked after 25 frames, still lit, and after 31, dark.
    world.Frames(static_cast<int>(length) - 3);
    EXPECT_TRUE(light->enabled);
    world.Frames(6);
    EXPECT_FALSE(light->enabled) << "switched off, not only darkened";
    EXPECT_EQ(light->IntDif, glm::vec3(0.0f));

    // A finished beam is reused; one still active makes a second object.
    static_cast<RenderableShoot*>(beam->has("RenderableShoot"))->active = false;
    world.Frames(20);
    world.Click(0);
    EXPECT_EQ(world.player->shooting.shotBeams.size(), 1u);
    EXPECT_TRUE(light->enabled);
    // Long enough for the hand to be free again while the reused beam is still active, so this
    // click needs a second beam.
    world.Frames(20);
    world.Click(0);
    EXPECT_EQ(world.player->shooting.shotBeams.size(), 2u);
}

TEST(Shooting, ADoorCoreWithoutADoorBehaviourAboveIsSkipped)
{
    // A resolving box makes the core something the ray can hit.
    const std::string box = "<CollisionCmp><ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"2\" Y=\"4\" Z=\"2\"/>"
                            "</OBB></CollisionCmp>";
    const std::string cores[] = {
        // A core under a parent that carries no door, and a door piece with no parent at all.
        "<GameObject name=\"DoorFrame\">" + TransformXml(30, 0, 0) + "<GameObject name=\"LDC\">" +
            TransformXml(0, 0, 0) + box + "</GameObject></GameObject>\n",
        "<GameObject name=\"CircularDoor\">" + TransformXml(30, 0, 0) + box + "</GameObject>\n"};
    for (const std::string& core : cores)
    {
        ShootingWorld world;
        // There is no hand in this level, so the left shot stays pending and can be checked below.
        world.Start(core);
        world.AimAtColumn();
        world.Frame();
        EXPECT_TRUE(world.player->shooting.onTarget) << "a door core is a target whatever its door";
        world.Click(0);
        EXPECT_EQ(world.player->shooting.pendingShot, 1) << "the shot still flies";
        // Nothing is expected after the right click; it only has to get through with no door to
        // act on.
        world.Click(1);
    }
}
