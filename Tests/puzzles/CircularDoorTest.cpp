/*
 * Loads a one-door level from XML and drives its CircularDoorBehavior frame by frame through Dark,
 * Lit, Turning, Pausing and Open. An id sent through WardroveColumnBehavior lights the door after
 * its delay. A click by the player, or a direct write to shot, then sets it moving. Between frames
 * the tests read the door's state, its renderables, the named tweens on its halves and the
 * collision flag of its core. Expected times are counted in frames of PlayerWorld::Dt.
 */
#include "puzzles/CircularDoorBehavior.h"

#include "core/VectorHelpers.h"
#include "objects/XMLDeserializer.h"
#include "physics/CollisionCmp.h"
#include "player/ShootingWorld.h"
#include "puzzles/WardroveColumnBehavior.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
/// A door 30 units ahead of the player: its core "CircularDoor" (a box the shot meets) and its halves.
std::string DoorXml(bool withParts = true)
{
    using ShootingLevels::Renderable;
    using ShootingLevels::TransformXml;
    // The id 7 and the delay of 1 s are what the tests send, wait for and look for in the saved
    // file, so change them together.
    std::string text = "<GameObject name=\"RoundDoor\"><NeedSpace bool=\"0\"/>" + TransformXml(30, 0, 0) +
                       Renderable() + "<CircularDoorBehavior><ID int=\"7\"/><Delay float=\"1\"/></CircularDoorBehavior>";
    if (withParts)
        text += "<GameObject name=\"CircularDoor\">" + TransformXml(0, 0, 0) +
                "<CollisionCmp><ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"1\" Y=\"8\" Z=\"8\"/></OBB>"
                "</CollisionCmp></GameObject>"
                "<GameObject name=\"LDD1\"><NeedSpace bool=\"0\"/>" + TransformXml(0, 0, -4) + Renderable() +
                "</GameObject><GameObject name=\"LDD2\"><NeedSpace bool=\"0\"/>" + TransformXml(0, 0, 4) +
                Renderable() + "</GameObject>";
    return text + "</GameObject>\n";
}

/// The frame on which frame times of 1/60 s, summed in float, reach the seconds.
int FramesToReach(float seconds)
{
    // The count comes from repeated float addition, not from seconds / Dt, because rounding may
    // move the result by a frame. Zero or negative seconds give 0.
    float sum = 0.0f;
    int frames = 0;
    while (sum < seconds)
    {
        sum += PlayerWorld::Dt;
        ++frames;
    }
    return frames;
}

// The fixture is built anew for each test, and its helpers look objects up by name on every call.
// They dereference what Find returns, so world.Start must come first and the named object must
// exist.
struct CircularDoorTest : ::testing::Test
{
    ShootingWorld world;

    CircularDoorBehavior* Door() { return world.Find("RoundDoor")->Get<CircularDoorBehavior>(); }
    RenderableSpecNormMultiTex* RenderableOf(const char* name) { return world.Find(name)->Get<RenderableSpecNormMultiTex>(); }
    // Finished tweens may still be in the list and are skipped. The result is null both when the
    // object has no TweenCmp and when no running tween bears the name.
    Tween* Live(const char* object, const char* name)
    {
        if (auto* cmp = world.Find(object)->Get<TweenCmp>())
            for (Tween* tween : cmp->Tweens)
                if (tween->Name == name && !tween->Finished)
                    return tween;
        return nullptr;
    }
    /// Frames until the door reaches the state (at most the limit); the frames taken.
    int FramesUntil(int state, int limit = 600)
    {
        // The frame runs before the state is read, so a door already in the state still costs one
        // frame. At the limit the result is -1, which no expected count can equal.
        for (int frame = 1; frame <= limit; ++frame)
        {
            world.Frame();
            if (Door()->state == state)
                return frame;
        }
        return -1;
    }
};
}

TEST_F(CircularDoorTest, LightsUpDelayAfterItsOwnIdAndARepeatDoesNotRestartTheDelay)
{
    world.Start(DoorXml());
    world.AimAtColumn();
    world.Click(0);   // shot while dark: the player leaves the door alone
    // Id 3 is not this door's. The 90 frames are 1.5 s, longer than the 1 s delay, so a door that
    // answered to a foreign id would be lit by now.
    WardroveColumnBehavior::Send(3);
    world.Frames(90);
    EXPECT_EQ(Door()->state, CircularDoorState::Dark);
    EXPECT_FALSE(Door()->waiting);

    WardroveColumnBehavior::Send(7);
    world.Frames(30);
    WardroveColumnBehavior::Send(7);   // counts on from the first
    // With N = FramesToReach(1.0f), 30 + (N - 31) = N - 1 frames have passed since the first
    // event, one short of the delay. The next frame must light the door; a delay restarted by the
    // second event would need 30 more.
    world.Frames(FramesToReach(1.0f) - 31);
    EXPECT_EQ(Door()->state, CircularDoorState::Dark);
    world.Frame();
    EXPECT_EQ(Door()->state, CircularDoorState::Lit);
    EXPECT_FLOAT_EQ(RenderableOf("RoundDoor")->alphaText2, 1.0f);
    EXPECT_FLOAT_EQ(RenderableOf("RoundDoor")->alphaText3, 1.0f);
    for (const char* half : {"LDD1", "LDD2"})
    {
        SCOPED_TRACE(half);
        EXPECT_FLOAT_EQ(RenderableOf(half)->alphaText2, 0.35f);
        EXPECT_FLOAT_EQ(RenderableOf(half)->alphaText3, 0.0f);
        const std::string name(half);
        // The tween names are built from the half's own name, for example LDD1OpacityLoop. Both
        // tweens must be running while the alphas still hold their starting values of 0.35 and 0.
        Tween* loop = Live(half, (name + "OpacityLoop").c_str());
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->LoopType, LoopType::PingPong);
        ASSERT_NE(Live(half, (name + "OpacityBegin").c_str()), nullptr);
    }
    // The opening fade lasts 0.6 s and the extra frame lets it finish. The ping-pong loop has no
    // such end.
    world.Frames(FramesToReach(0.6f) + 1);
    EXPECT_NEAR(RenderableOf("LDD1")->alphaText3, 1.0f, 1e-4f) << "the opening fade is over";
    EXPECT_EQ(Live("LDD1", "LDD1OpacityBegin"), nullptr);
    EXPECT_NE(Live("LDD1", "LDD1OpacityLoop"), nullptr) << "the pulse goes on";
    EXPECT_EQ(Door()->state, CircularDoorState::Lit) << "only a shot opens it";
}

TEST_F(CircularDoorTest, AShotTurnsPausesAndSlidesTheHalvesAndTheCoreStopsBlockingAtTheEnd)
{
    world.Start(DoorXml());
    Door()->Delay = 0.0f;
    WardroveColumnBehavior::Send(7);
    world.Frame();
    ASSERT_EQ(Door()->state, CircularDoorState::Lit) << "no delay: lit on the first frame after the event";
    world.AimAtColumn();
    world.Click(0);
    if (Door()->state == CircularDoorState::Lit)
        world.Frame();   // the door's update ran before the player's in the shot's frame
    ASSERT_EQ(Door()->state, CircularDoorState::Turning);
    GameObject* door = world.Find("RoundDoor");
    // A turn of -131 degrees about z has a half angle of 65.5 degrees, so w is about 0.41 and z
    // about 0.91 in size. Comparing these two components is enough to tell the angle.
    const glm::quat turn = EulerDegreesToQuat(glm::vec3(0.0f, 0.0f, -131.0f));
    for (const char* name : {"LaserDoor1Rot", "LaserDoor2Rot"})
    {
        // Index 9 of the tween name is the digit after LaserDoor, which picks the half that
        // carries the tween.
        Tween* rot = Live(name[9] == '1' ? "LDD1" : "LDD2", name);
        ASSERT_NE(rot, nullptr) << name;
        EXPECT_EQ(rot->TweenType, TweenType::RotateBy);
        EXPECT_FLOAT_EQ(rot->Amounts["w"], turn.w);
        EXPECT_FLOAT_EQ(rot->Amounts["z"], turn.z);
        EXPECT_EQ(rot->OnCompleteObject, door) << "the completion is given the door, not the half";
    }
    // Turning exactly as long as the first half's turn runs; the pause starts in the frame it completes.
    int frames = 0;
    // The cap of 200 frames makes a turn that never ends fail the count below instead of hanging
    // the test.
    while (Live("LDD1", "LaserDoor1Rot") && frames < 200)
    {
        EXPECT_EQ(Door()->state, CircularDoorState::Turning);
        world.Frame();
        ++frames;
    }
    // 78 frames are 1.3 s. The tolerance of one covers the shot's frame, where either the door or
    // the player may have been updated first.
    EXPECT_NEAR(frames, 78, 1);
    EXPECT_EQ(Door()->state, CircularDoorState::Pausing);
    EXPECT_EQ(Door()->rot1Tween, nullptr);
    const int pauseFrames = FramesUntil(CircularDoorState::Open, 60);
    EXPECT_EQ(pauseFrames, FramesToReach(CircularDoorBehavior::PauseSeconds) + 1)
        << "the frame that finds the pause over adds nothing and starts the slide";
    ASSERT_NE(Live("LDD1", "LaserDoor1Pos"), nullptr);
    auto* core = world.Find("CircularDoor")->Get<CollisionCmp>();
    while (Live("LDD2", "LaserDoor2Pos"))
    {
        EXPECT_TRUE(core->ResolveCollision) << "the core blocks until the second half has slid away";
        world.Frame();
    }
    EXPECT_FALSE(core->ResolveCollision);
    // Both halves start at x 0, so these values are the slide distances, equal and opposite.
    EXPECT_NEAR(world.TransformOf("LDD1")->position.x, 26.5f, 1e-3f);
    EXPECT_NEAR(world.TransformOf("LDD2")->position.x, -26.5f, 1e-3f);
    const glm::quat turned = world.TransformOf("LDD1")->rotation;
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // when the half has turned as expected.
    EXPECT_NEAR(std::abs(glm::dot(turned, turn)), 1.0f, 1e-4f);
    world.Frames(120);
    EXPECT_EQ(Door()->state, CircularDoorState::Open) << "open for good";
}

TEST_F(CircularDoorTest, ADoorWithoutItsChildrenOrSkyboxStillRunsItsStepsWithoutFault)
{
    // Without the halves there is no turn or slide tween whose completion could move the door on.
    // The 30 frames below are far fewer than the 78 of a normal turn, so the door must not wait
    // out a turn that has nothing to move.
    world.Start(DoorXml(false));
    Door()->Delay = 0.0f;
    WardroveColumnBehavior::Send(7);
    world.Frame();
    EXPECT_EQ(Door()->state, CircularDoorState::Lit);
    Door()->shot = true;   // as the player would write it
    world.Frames(30);
    EXPECT_EQ(Door()->state, CircularDoorState::Open);
}

TEST_F(CircularDoorTest, SavingWritesTheIdAndTheDelay)
{
    world.Start(DoorXml());
    const std::string file = "Assets/Levels/saved.xml";
    {
        // The inner scope destroys the writer before the file is opened for reading.
        XMLDeserializer writer(file);
        writer.AddSiblingElement("GameObject");
        Door()->Serialize(writer);
        ASSERT_TRUE(writer.SaveFile(file));
    }
    std::ifstream in(file);
    std::string compact;
    // Dropping spaces and newlines makes the comparison independent of indentation. It also joins
    // element and attribute names, hence IDint and Delayfloat in the expected text.
    for (char ch : std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()))
        if (ch != '\n' && ch != ' ')
            compact += ch;
    EXPECT_NE(compact.find(R"(<CircularDoorBehavior><IDint="7"/><Delayfloat="1.000000"/></CircularDoorBehavior>)"),
              std::string::npos)
        << compact;
}
