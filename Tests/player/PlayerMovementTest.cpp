/*
 * Pins down how keys, pad, mouse and wind turn into the player's speeds, view and position. The
 * PlayerMovement fixture settles the player on an open floor, so its tests begin at rest and on
 * the ground; they then feed input through the world, step frames and read PlayerBehavior, the
 * Transform and the camera. The expected speeds come from counting frames of 1/60 s, so an extra
 * or missing frame shows up as a wrong number. Two further tests build their own world to check
 * saved settings and slow loading.
 */
#include "PlayerWorld.h"

#include "core/Engine.h"
#include "core/KeyCodes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

using namespace PlayerLevels;

namespace
{
// gtest builds a new fixture for each TEST_F, so no speed or position carries over. When an
// assertion in SetUp fails, the test body is not run, so the bodies can use player without a null
// check.
class PlayerMovement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Load(Floor() + Player(0, 5, 0));
        player = world.StartPlaying();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(world.SettleOnGround());
    }

    /// Holds the key for the frames (the first frame of a press only triggers it) and records the forward speed.
    std::vector<float> HoldAndRecord(int key, int frames)
    {
        // Entry i is the speed after frame i + 1. The key is still down on return, so a caller
        // that wants it up has to release it.
        std::vector<float> speeds;
        world.Key(key, true);
        for (int i = 0; i < frames; ++i)
        {
            world.Frame();
            speeds.push_back(player->forwardSpeed);
        }
        return speeds;
    }

    /// The horizontal distance walked in the next second.
    float DistanceOverASecond()
    {
        // Sixty frames of 1/60 s make the second. Height is left out, so small settling on the
        // floor does not count as walking.
        const glm::vec3 before = world.TransformOf("Player")->position;
        world.Frames(60);
        const glm::vec3 moved = world.TransformOf("Player")->position - before;
        return std::sqrt(moved.x * moved.x + moved.z * moved.z);
    }

    PlayerWorld world;
    PlayerBehavior* player = nullptr;
};
}

TEST_F(PlayerMovement, HoldingForwardGainsFivePerFrameToTwoHundredAndReleasingBrakesToRest)
{
    // One trigger frame, 40 frames of +5 up to 200 and one more frame to show the cap make 42.
    std::vector<float> speeds = HoldAndRecord(DIK_W, 42);
    EXPECT_EQ(speeds[0], 0.0f) << "the first frame of a press is not a held key";
    for (int i = 1; i <= 40; ++i)
        EXPECT_FLOAT_EQ(speeds[i], 5.0f * i) << "frame " << i;
    EXPECT_FLOAT_EQ(speeds[41], 200.0f);
    EXPECT_EQ(player->moveState, 2);
    EXPECT_TRUE(player->walking);

    world.Key(DIK_W, false);
    float expected = 200.0f;
    // Thirteen frames take 15 each, 200 - 195 = 5, which is not below 5 and so stays; the
    // fourteenth reaches 0.
    for (int i = 0; i < 14; ++i)
    {
        world.Frame();
        expected = std::max(0.0f, expected - 15.0f);
        if (expected < 5.0f)
            expected = 0.0f;
        EXPECT_FLOAT_EQ(player->forwardSpeed, expected) << "braking frame " << i;
    }
    EXPECT_EQ(player->forwardSpeed, 0.0f);
    world.Frame();
    EXPECT_EQ(player->moveState, 0);
}

TEST_F(PlayerMovement, AKeyDownForASingleFrameDoesNothing)
{
    const glm::vec3 start = world.TransformOf("Player")->position;
    world.Key(DIK_W, true);
    world.Frame();
    world.Key(DIK_W, false);
    world.Frames(10);
    EXPECT_EQ(player->forwardSpeed, 0.0f);
    EXPECT_NEAR(glm::length(world.TransformOf("Player")->position - start), 0.0f, 0.05f);
}

TEST_F(PlayerMovement, ReversingFromFullSpeedDropsTwentyPerFrameThenFive)
{
    HoldAndRecord(DIK_W, 45);
    ASSERT_FLOAT_EQ(player->forwardSpeed, 200.0f);
    world.Key(DIK_W, false);
    world.Key(DIK_S, true);
    // Both keys change in the same frame: released W is no longer held, S is only triggered.
    world.Frame();
    EXPECT_FLOAT_EQ(player->forwardSpeed, 185.0f) << "a frame with no held key brakes";
    std::vector<float> expected;
    float speed = 185.0f;
    // From 185, nine steps of 20 lead to 5. That is no longer above 15, so the steps become 5:
    // first to 0, then 40 more to -200, which makes 50 frames together.
    while (speed > -200.0f)
    {
        speed = speed > 15.0f ? speed - 20.0f : speed - 5.0f;
        speed = std::max(speed, -200.0f);
        expected.push_back(speed);
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        world.Frame();
        ASSERT_FLOAT_EQ(player->forwardSpeed, expected[i]) << "reversal frame " << i;
    }
    world.Frames(3);
    EXPECT_FLOAT_EQ(player->forwardSpeed, -200.0f);
}

TEST_F(PlayerMovement, FullSpeedWalksSeventyUnitsASecondAlongTheViewAlsoDiagonally)
{
    HoldAndRecord(DIK_W, 45);
    const glm::vec3 view = world.CurrentCamera().direction;
    const glm::vec3 flat = glm::normalize(glm::vec3(view.x, 0.0f, view.z));
    const glm::vec3 before = world.TransformOf("Player")->position;
    world.Frames(60);
    const glm::vec3 moved = world.TransformOf("Player")->position - before;
    // forwardSpeed is not in units a second: a value of 200 moves the player 70, a factor of 0.35.
    EXPECT_NEAR(glm::dot(moved, flat), 70.0f, 1.0f);
    EXPECT_NEAR(moved.y, 0.0f, 0.5f) << "walking on flat ground neither climbs nor sinks";

    world.Key(DIK_D, true);
    // W is still down from HoldAndRecord, so both speeds stand at 200. Added as vectors they would
    // give 70 * sqrt(2) = 99 units a second, hence the cap checked below.
    world.Frames(45);
    EXPECT_FLOAT_EQ(player->strafeSpeed, 200.0f);
    EXPECT_NEAR(DistanceOverASecond(), 70.0f, 1.0f) << "diagonal speed is capped, not 99";
}

TEST_F(PlayerMovement, TheFirstViewLooksAlongXAndTheBodyFacesTheView)
{
    const Camera& camera = world.CurrentCamera();
    EXPECT_GT(camera.direction.x, 0.99f);
    const glm::vec3 eye = world.TransformOf("Player")->position + glm::vec3(0.0f, 10.0f, 0.0f);
    EXPECT_NEAR(glm::length(camera.eye - eye), 0.0f, 1e-3f) << "the camera sits at the player's eye";
    const glm::quat rotation = world.TransformOf("Player")->rotation;
    const glm::vec3 bodyForward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(bodyForward.x, 1.0f, 1e-4f);
}

TEST_F(PlayerMovement, LookingStraightUpOrDownKeepsTheBodyRotationFinite)
{
    // The first two have no horizontal part and the last has no length, so they give no heading to
    // normalise. The third is exactly opposite the body's own +z, where the shortest rotation
    // between two vectors has no unique axis.
    const glm::vec3 directions[] = {{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}};
    for (const glm::vec3& direction : directions)
    {
        world.CurrentCamera().direction = direction;
        world.Frame();
        const glm::quat q = world.TransformOf("Player")->rotation;
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-4f);
    }
    world.CurrentCamera().direction = glm::vec3(0.0f, 0.0f, -1.0f);
    world.Frame();
    const glm::vec3 bodyForward = world.TransformOf("Player")->rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(bodyForward.z, -1.0f, 1e-4f) << "looking along -z turns the body round";
}

TEST_F(PlayerMovement, JumpRisesAboutFourteenUnitsAndLandsAfterThreeQuartersOfASecond)
{
    const float groundY = world.TransformOf("Player")->position.y;
    // A jump starts on the trigger frame, unlike walking, so one frame with the key down is
    // enough. jumpState is 1 after that frame and 2 until the landing.
    world.Key(DIK_SPACE, true);
    world.Frame();
    world.Key(DIK_SPACE, false);
    EXPECT_EQ(player->jumpState, 1);
    EXPECT_TRUE(player->inAir);
    float peak = groundY;
    // The take-off frame has already run, so the count starts at 1. The flight takes 2 * 75 / 200
    // = 0.75 s, which is 45 frames.
    int airFrames = 1;
    for (; airFrames < 120 && player->inAir; ++airFrames)
    {
        world.Frame();
        peak = std::max(peak, world.TransformOf("Player")->position.y);
        if (player->inAir)
            EXPECT_EQ(player->jumpState, 2);
    }
    EXPECT_NEAR(peak - groundY, 75.0f * 75.0f / (2.0f * 200.0f), 0.8f);
    EXPECT_NEAR(airFrames, 45, 3);
    EXPECT_EQ(player->jumpState, 0);
    EXPECT_NEAR(world.TransformOf("Player")->position.y, groundY, 0.5f);
}

TEST_F(PlayerMovement, AJumpWhileRunningKeepsSpeedAndTakeOffDirection)
{
    HoldAndRecord(DIK_W, 45);
    const glm::vec3 takeOff = player->forwardMoveDirection;
    world.Key(DIK_SPACE, true);
    world.Frame();
    world.Key(DIK_SPACE, false);
    // The mouse moves after take-off. That turns forwardDirection, which follows the view, while
    // forwardMoveDirection keeps the heading the player had on leaving the ground.
    world.Mouse(300, 0);
    world.Frames(5);
    ASSERT_TRUE(player->inAir);
    EXPECT_FLOAT_EQ(player->forwardSpeed, 200.0f);
    EXPECT_GT(glm::length(player->forwardDirection - takeOff), 0.01f) << "the view turned";
    EXPECT_EQ(player->forwardMoveDirection, takeOff) << "the flight did not";
}

TEST_F(PlayerMovement, TouchingAWallInTheAirStopsBothSpeeds)
{
    // The wall's near face is at x = 75. The run-up covers about 29 units and a jump at 70 units a
    // second about 52, so the player meets the wall before landing.
    world.Add(Box("Wall", 80, 20, 0, 5, 20, 50));
    HoldAndRecord(DIK_W, 45);
    world.Key(DIK_SPACE, true);
    world.Frame();
    world.Key(DIK_SPACE, false);
    int frames = 0;
    while (player->forwardSpeed != 0.0f && frames++ < 60)
        world.Frame();
    EXPECT_TRUE(player->inAir) << "stopped by the wall, not by landing";
    EXPECT_EQ(player->strafeSpeed, 0.0f);
    EXPECT_LT(world.TransformOf("Player")->position.x, 75.0f);
}

TEST_F(PlayerMovement, MouseLookFollowsSensitivityAndInvertedAxesFromTheSettings)
{
    struct Case
    {
        bool invertX;
        float sensitivity;
    };
    // Filled by the first case and compared against by the other two, so the order of the cases
    // matters.
    float yawAtHalf = 0.0f;
    for (const Case& c : {Case{false, 0.5f}, Case{true, 0.5f}, Case{false, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << "invert " << c.invertX << " sensitivity " << c.sensitivity);
        Engine::Get()->invertMouseX = c.invertX;
        Engine::Get()->mouseSensitivity = c.sensitivity;
        world.CurrentCamera().direction = glm::vec3(1.0f, 0.0f, 0.0f);
        world.CurrentCamera().previousYawStep = 0.0f;
        world.Mouse(40, 0);
        world.Frame();
        EXPECT_FLOAT_EQ(world.CurrentCamera().mouseSensitivity, c.sensitivity);
        const float yaw = std::atan2(world.CurrentCamera().direction.z, world.CurrentCamera().direction.x);
        if (!c.invertX && c.sensitivity == 0.5f)
        {
            EXPECT_GT(yaw, 0.0f) << "moving the mouse right turns the view right (towards +z from +x)";
            yawAtHalf = yaw;
        }
        else if (c.invertX)
            EXPECT_NEAR(yaw, -yawAtHalf, 1e-5f);
        else
            EXPECT_GT(yaw, yawAtHalf * 1.5f) << "a higher sensitivity turns further";
        world.Frames(3);
    }
    Engine::Get()->invertMouseX = false;
}

TEST_F(PlayerMovement, ThePadWalksWithTheLeftStickJumpsWithAAndLooksWithTheRightStick)
{
    PadReading pad;
    pad.connected = true;
    pad.thumbLY = 32767;
    world.Pad(pad);
    // 11 * 5 = 55, where a key would give 50 because its first frame is a mere trigger.
    world.Frames(11);
    EXPECT_FLOAT_EQ(player->forwardSpeed, 55.0f) << "a full stick is a held forward key from the first frame";

    pad.thumbLY = 0;
    pad.thumbRX = 32767;
    world.Pad(pad);
    const glm::vec3 before = world.CurrentCamera().direction;
    world.Frame();
    EXPECT_GT(std::atan2(world.CurrentCamera().direction.z, world.CurrentCamera().direction.x),
              std::atan2(before.z, before.x)) << "right stick right turns right";

    pad.thumbRX = 0;
    pad.buttons = InputManager::PadButtonBits[InputManager::PadA];
    world.Pad(pad);
    world.Frame();
    EXPECT_EQ(player->jumpState, 1);
}

TEST_F(PlayerMovement, OneWindReportPushesTwoInTheSameFramePushNothing)
{
    struct Case
    {
        int reports;
        float expectedPush;
    };
    for (const Case& c : {Case{1, 30.0f}, Case{2, 0.0f}})
    {
        world.Frames(5);
        EventParams params;
        params["vel"].kind = EventParam::Vector;
        params["vel"].vectorValue[0] = 30.0f;
        world.events->SetParams("WindActivate", params);
        for (int i = 0; i < c.reports; ++i)
            world.events->Send("WindActivate");
        // Physics is kept back until the velocity has been read. The three updates after the
        // checks then finish the frame in the world's usual order.
        world.objects.logic->Update(PlayerWorld::Dt);
        EXPECT_FLOAT_EQ(world.BodyOf("Player")->velocity.x, c.expectedPush) << c.reports << " reports";
        // The count is back at zero after the logic update, so reports are weighed against others
        // of the same frame.
        EXPECT_EQ(player->windCount, 0);
        world.physics->Update(PlayerWorld::Dt);
        world.objects.transforms->Update(PlayerWorld::Dt);
        world.collision->Update(PlayerWorld::Dt);
    }
}

TEST(PlayerBehavior, ASavedLevelWritesTheSevenShotSettingsInOrderAndReadsThemBack)
{
    PlayerWorld world;
    // ShootType comes first here but last in the saved text, so the order checked below is the
    // writer's and not copied from the input. The unknown element must not stop the reading.
    world.Load("<GameObject name=\"Player\"><Transform/><PlayerBehavior><ShootType int=\"2\"/>"
               "<ShootThickness float=\"0.25\"/><ShootRayNum int=\"5\"/><Unknown int=\"1\"/></PlayerBehavior>"
               "</GameObject>\n");
    PlayerBehavior* player = world.Player();
    EXPECT_EQ(player->ShootThickness, 0.25f);
    EXPECT_EQ(player->ShootRayNum, 5);
    EXPECT_EQ(player->ShootType, 2);
    EXPECT_EQ(player->ShootRangeLen, 10.0f) << "a setting the file leaves out keeps its default";
    ASSERT_TRUE(world.objects.factory->WriteLevel("saved.xml", true));
    std::ifstream in("saved.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t last = 0;
    for (const char* name : {"ShootThickness", "ShootMaxDev", "ShootFreq", "ShootOffsetInc", "ShootRangeLen",
                             "ShootRayNum", "ShootType"})
    {
        // The space after the name keeps a longer element name with the same beginning from
        // matching.
        const std::size_t at = text.find(std::string("<") + name + " ");
        ASSERT_NE(at, std::string::npos) << name << "\n" << text;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    EXPECT_NE(text.find("<ShootType int=\"2\"/>"), std::string::npos);
}

TEST_F(PlayerMovement, ASlowFrameStepsTheSpeedsByItsTime)
{
    world.Key(DIK_W, true);
    world.Frames(3);
    ASSERT_FLOAT_EQ(player->forwardSpeed, 10.0f);
    // A frame of 1/30 s is two 60 Hz frames: twice the gain.
    world.objects.factory->Update(PlayerWorld::Dt);
    // The factory and the input get the normal step. The doubled time goes to the logic alone, so
    // the gain from 10 to 20 comes from there.
    world.input->Update(PlayerWorld::Dt);
    world.objects.logic->Update(2.0f * PlayerWorld::Dt);
    EXPECT_NEAR(player->forwardSpeed, 20.0f, 1e-4f);
}

TEST(PlayerLoading, WhileTheLevelLoadsThePlayerStaysWhereItWasPutUntilItsFloorIsThere)
{
    // The loader brings a level in over many frames: the player may be placed (from a save) before the floor under
    // it exists. Frames of 1/30 s, and the longest step physics takes, on a slow machine.
    for (const float seconds : {2.0f * PlayerWorld::Dt, 0.08f})
    {
        SCOPED_TRACE(seconds);
        PlayerWorld world;
        world.Load(Player(0, 40, 0));
        world.frameSeconds = seconds;
        // There is no floor yet. In 60 frames of 1/30 s a free fall would cover 200 * 2 * 2 / 2 =
        // 400 units.
        world.Frames(60);
        // A floor whose top meets the bottom of the player's box, as the save put it.
        world.Add(Box("Floor", 0, 34, 0, 500, 1, 500));
        // Add leaves the floor to be initialised by the next frame, so one has to run before play
        // starts and the player can fall.
        world.Frame();
        PlayerBehavior* player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
        EXPECT_NEAR(world.TransformOf("Player")->position.y, 40.0f, 0.5f);
        EXPECT_FALSE(player->inAir);
    }
}
