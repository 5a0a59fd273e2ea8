/*
 * Tests cinematics from their XML to the moving camera. Each scene holds shots and each shot holds
 * path nodes, whose durations give the shot's length; Node, Cinematic and TwoShots write such
 * levels. The CameraScenes tests check reading and writing, the PlayedCinematic ones add a fade
 * picture and follow camera, fade and triggers over time, and the last ones play without a fade or
 * beside a player. Times are counted in frames of 1/60 s, so a 3 s shot is 180 frames.
 */
#include "player/PlayerWorld.h"

#include "flow/CinematicBehavior.h"
#include "graphics/RenderableHUD.h"
#include "tweens/TweenCmp.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PlayerLevels;

namespace
{
// std::to_string writes six decimals, so a turn of 90 degrees is stored as 0.707107 and read back
// slightly rounded.
std::string Num(float v) { return std::to_string(v); }

/// A path node at the position, turned by the angle (degrees) about y, starting a segment of the seconds.
std::string Node(float x, float y, float z, float seconds, float yawDegrees = 0.0f)
{
    // The angle turns the node's forward axis +z towards +x: 90 degrees give (0, 0.7071, 0,
    // 0.7071) and a look along +x.
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return "<PathNode><Transform><Pos X=\"" + Num(x) + "\" Y=\"" + Num(y) + "\" Z=\"" + Num(z) + "\"/><Rot X=\"" +
           Num(q.x) + "\" Y=\"" + Num(q.y) + "\" Z=\"" + Num(q.z) + "\" W=\"" + Num(q.w) +
           "\"/></Transform><Duration float=\"" + Num(seconds) + "\"/></PathNode>";
}

std::string Cinematic(const std::string& name, const std::string& scenes)
{
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/></Transform><CinematicBehavior>" +
           scenes + "</CinematicBehavior></GameObject>\n";
}

/// Two shots: 3 s from (0,20,0) to (30,20,0) looking along +z, then 2 s from (0,50,100) to (0,50,140) turned to +x.
std::string TwoShots()
{
    // The seconds of the last nodes, 1 and 5, start no segment and add nothing to the 3 s and 2 s.
    return "<CameraScene><Shot>" + Node(0, 20, 0, 3) + Node(30, 20, 0, 1) + "</Shot><Shot>" + Node(0, 50, 100, 2, 90) +
           Node(0, 50, 140, 5, 90) + "</Shot></CameraScene>";
}

void SendTrigger(PlayerWorld& world, int id, int type)
{
    // ID carries the number of the scene and EventType the kind of trigger. Both are set before
    // Send, which is given only the event's name.
    EventParams params;
    params["ID"].intValue = id;
    params["EventType"].intValue = type;
    world.events->SetParams("TriggerActivate", params);
    world.events->Send("TriggerActivate");
}

/// The death fade's picture (added by hand: it needs a GL context to initialise) and a cinematic read after it,
/// so that the cinematic finds the picture at its Init.
class PlayedCinematic : public ::testing::Test
{
protected:
    // The assertions in here leave only this helper, so a test must not rely on the cinematic if
    // one of them fails.
    void LoadWithFade(const std::string& objects)
    {
        world.Load("<GameObject name=\"DieFade\"><DieFade/></GameObject>\n");
        GameObject* fadeObject = world.Find("DieFade");
        hud = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
        ASSERT_TRUE(fadeObject->AddComponent("RenderableHUD", hud));
        // Starts the view clear, so that any later alpha comes from the cinematic.
        hud->alpha = 0.0f;
        world.Load(objects);
        cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
        ASSERT_NE(cinematic, nullptr);
    }

    Transform& Own() { return *cinematic->OwnTransform; }

    // The world owns the objects behind the two pointers below, which stay null until LoadWithFade
    // has run.
    PlayerWorld world;
    RenderableHUD* hud = nullptr;
    CinematicBehavior* cinematic = nullptr;
};
}

TEST(CameraScenes, AShotLastsEveryNodesSegmentButTheLast)
{
    struct Case
    {
        std::vector<float> durations;
        float expected;
    };
    // Durations 2, 3, 4 give 2 + 3 = 5. A shot with one node or none lasts 0, and a zero segment
    // in the middle adds nothing: 1.5 + 0 = 1.5.
    const Case cases[] = {{{2, 3, 4}, 5}, {{}, 0}, {{7}, 0}, {{1.5f, 0, 2.5f}, 1.5f}};
    PlayerWorld world;
    std::string scenes = "<CameraScene>";
    for (const Case& c : cases)
    {
        // Every case becomes one shot of the same scene, so the case's index is also the shot's
        // index; the empty shot has to be kept for that to hold.
        scenes += "<Shot>";
        for (float d : c.durations)
            scenes += Node(0, 0, 0, d);
        scenes += "</Shot>";
    }
    world.Load(Cinematic("Cinematic", scenes + "</CameraScene>"));
    const auto* cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
    ASSERT_EQ(cinematic->Scenes.size(), 1u);
    ASSERT_EQ(cinematic->Scenes[0].Shots.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_FLOAT_EQ(cinematic->Scenes[0].Shots[i].Duration, cases[i].expected) << i;
        EXPECT_EQ(cinematic->Scenes[0].Shots[i].Nodes.size(), cases[i].durations.size()) << i;
    }
}

TEST(CameraScenes, TwoScenesOfThreeShotsAreReadAndForeignChildrenSkipped)
{
    PlayerWorld world;
    // The stray Duration between the nodes would show up in the shot's length if it were taken for
    // a segment: the expected 1 s comes from the first node alone.
    const std::string shot = "<Shot>" + Node(1, 2, 3, 1) + "<Duration float=\"9\"/>" + Node(4, 5, 6, 1) + "</Shot>";
    const std::string scene = "<CameraScene>" + shot + "<PathNode/>" + shot + "<Camera/>" + shot + "</CameraScene>";
    // Foreign elements also stand between the shots and between the scenes. The bare Shot must not
    // become a scene, and the Playing element must not start the cinematic.
    world.Load(Cinematic("Cinematic", scene + "<Shot/>" + scene + "<Playing bool=\"1\"/>"));
    const auto* cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
    ASSERT_EQ(cinematic->Scenes.size(), 2u);
    for (const CameraScene& read : cinematic->Scenes)
    {
        ASSERT_EQ(read.Shots.size(), 3u);
        for (const Shot& each : read.Shots)
        {
            ASSERT_EQ(each.Nodes.size(), 2u);
            // The second node being (4, 5, 6) shows that the element between the two took no place
            // in the list.
            EXPECT_EQ(each.Nodes[1].transform.position, glm::vec3(4, 5, 6));
            EXPECT_FLOAT_EQ(each.Duration, 1.0f);
        }
    }
    EXPECT_FALSE(cinematic->Playing);
}

TEST(CameraScenes, ALevelWrittenAndReadBackKeepsEverySceneShotAndNodeInOrder)
{
    PlayerWorld world;
    // Chosen for its edge cases: a turned single node, an empty shot between two filled ones, and
    // a shot of three nodes whose order can be told from their positions.
    const std::string second = "<CameraScene><Shot>" + Node(-5, 6, 7, 0.5f, 45) + "</Shot><Shot/><Shot>" +
                               Node(8, 9, 10, 4) + Node(11, 12, 13, 2) + Node(14, 15, 16, 3) + "</Shot></CameraScene>";
    world.Load(Cinematic("Cinematic", TwoShots() + second));
    const std::string path = "Assets/Levels/written.xml";
    ASSERT_TRUE(world.objects.factory->WriteLevel(path, true));
    {
        XMLSerializer reader(path);
        // Read into the same world, so the original and the copy stand side by side under one
        // name.
        world.objects.factory->ReadGameObjects(reader, -1, nullptr);
    }
    world.Frame();
    std::vector<GameObject*> read;
    // A lookup by name could not tell the two apart. Walking in id order puts the original at
    // index 0 and the copy read later at index 1.
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (object->Name == "Cinematic")
            read.push_back(object);
    ASSERT_EQ(read.size(), 2u);
    const auto& before = read[0]->Get<CinematicBehavior>()->Scenes;
    const auto& after = read[1]->Get<CinematicBehavior>()->Scenes;
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t s = 0; s < before.size(); ++s)
    {
        // The sizes are asserted before the loops below index both sides with the same number.
        ASSERT_EQ(after[s].Shots.size(), before[s].Shots.size()) << s;
        for (std::size_t i = 0; i < before[s].Shots.size(); ++i)
        {
            const Shot& a = before[s].Shots[i];
            const Shot& b = after[s].Shots[i];
            ASSERT_EQ(b.Nodes.size(), a.Nodes.size());
            EXPECT_FLOAT_EQ(b.Duration, a.Duration);
            for (std::size_t n = 0; n < a.Nodes.size(); ++n)
            {
                EXPECT_EQ(b.Nodes[n].transform.position, a.Nodes[n].transform.position) << s << i << n;
                // For unit quaternions the dot product is 1 only when they are equal, which allows
                // for the rounding in the text.
                EXPECT_NEAR(glm::dot(b.Nodes[n].transform.rotation, a.Nodes[n].transform.rotation), 1.0f, 1e-5f);
                EXPECT_FLOAT_EQ(b.Nodes[n].Duration, a.Nodes[n].Duration);
            }
        }
    }
    // Checked against a literal too, since the comparison above would also pass if both sides were
    // wrong in the same way.
    EXPECT_EQ(after[1].Shots[2].Nodes[2].transform.position, glm::vec3(14, 15, 16));
}

TEST_F(PlayedCinematic, TheCameraRidesEachShotAndAFadeThroughBlackCoversEachChangeAndTheEnd)
{
    LoadWithFade(Cinematic("Cinematic", TwoShots()));
    Camera& camera = world.CurrentCamera();
    // A view unlike any node's, so that its return at the end can be recognised.
    camera.eye = glm::vec3(1, 2, 3);
    camera.SetTarget(glm::vec3(1, 2, 2));
    const glm::vec3 playerView = camera.direction;
    ASSERT_TRUE(cinematic->Play(0));
    EXPECT_FALSE(cinematic->Play(0)) << "a playing cinematic is not restarted";
    // The camera jumps to the first node inside Play, before any frame has run.
    EXPECT_EQ(camera.eye, glm::vec3(0, 20, 0));

    // Shot 0 lasts 3 s: clear until 0.8 s before its end, black at its end, then shot 1 fades in.
    int frame = 0;
    // -1 means not seen yet, so that only the first frame of each event is recorded.
    int fadeStartFrame = -1, changeFrame = -1;
    while (cinematic->Playing && frame < 600)
    {
        world.Frame();
        ++frame;
        const float t = frame / 60.0f;
        if (fadeStartFrame < 0 && cinematic->ShotChangePending)
            fadeStartFrame = frame;
        if (changeFrame < 0 && cinematic->ShotIndex == 1)
            changeFrame = frame;
        // Skipped on the frame that ends the play, when the camera already belongs to the player
        // again.
        if (cinematic->Playing)
        {
            ASSERT_EQ(camera.eye, Own().position) << frame;
            const glm::vec3 forward = Own().rotation * glm::vec3(0, 0, 1);
            ASSERT_NEAR(glm::length(camera.direction - forward), 0.0f, 1e-5f) << frame;
        }
        // The small margin leaves out frame 132, which falls on 2.2 s itself and could land on
        // either side by rounding.
        if (cinematic->ShotIndex == 0 && t < 2.2f - 1e-4f)
        {
            ASSERT_FLOAT_EQ(hud->alpha, 0.0f) << frame;
        }
        if (frame == 90)
        {
            // 90 frames are 1.5 of 3 s, so half of the 30 units.
            EXPECT_NEAR(Own().position.x, 15.0f, 1e-3f) << "half way along the first shot";
        }
    }
    // 2.2 s = 3 s - 0.8 s; the fade-out takes 0.8 s, so the change comes with the black screen at 3 s.
    EXPECT_EQ(fadeStartFrame, 133);
    // The tolerance of 2.5 frames accepts a change from frame 178 to 182.
    EXPECT_NEAR(changeFrame / 60.0f, 3.0f, 2.5f / 60.0f);
    // The second shot (2 s) fades out from 1.2 s and the play ends with the screen black.
    EXPECT_NEAR(frame / 60.0f, 3.0f + 2.0f, 3.5f / 60.0f);
    EXPECT_FALSE(cinematic->Playing);
    EXPECT_NEAR(hud->alpha, 1.0f, 1e-3f);
    EXPECT_EQ(camera.eye, glm::vec3(1, 2, 3)) << "the camera is given back";
    EXPECT_NEAR(glm::length(camera.direction - playerView), 0.0f, 1e-6f);
    // 48 frames are the 0.8 s of one fade.
    world.Frames(48);
    EXPECT_NEAR(hud->alpha, 0.0f, 1e-3f) << "the view clears again 0.8 s after the end";
}

TEST_F(PlayedCinematic, TheSecondShotStartsAtItsFirstNodeBehindTheBlackAndTurnsWithItsNodes)
{
    LoadWithFade(Cinematic("Cinematic", TwoShots()));
    ASSERT_TRUE(cinematic->Play(0));
    while (cinematic->ShotIndex == 0)
        world.Frame();
    EXPECT_GT(hud->alpha, 0.99f) << "the change happens while the screen is black";
    // The shot covers 40 units in 2 s, about a third of a unit a frame, so the tolerance leaves
    // room for some three frames after the change.
    EXPECT_NEAR(Own().position.z, 100.0f, 1.0f);
    const glm::vec3 forward = Own().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    // A tenth of a second into the fade-in, enough to see the black lifting.
    world.Frames(6);
    EXPECT_LT(hud->alpha, 0.99f);
    EXPECT_TRUE(cinematic->Playing);
}

TEST_F(PlayedCinematic, TriggerEventTypeThreePlaysTheSceneNumberedByItsIdOnce)
{
    // The added scene is number 1 and lasts 1 s; the one with two shots is number 0.
    LoadWithFade(Cinematic("Cinematic", TwoShots() + "<CameraScene><Shot>" + Node(-50, 5, 5, 1) + Node(-50, 5, 9, 1) +
                                            "</Shot></CameraScene>"));
    struct Case
    {
        int id, type;
        bool plays;
        int scene;
    };
    // The refused events come first, because an accepted one would leave the cinematic playing.
    // Types 2 and 4 are the neighbours of 3, while ids 2 and -1 lie just outside the scenes 0 and
    // 1.
    const Case cases[] = {{1, 2, false, 0}, {1, 4, false, 0}, {2, 3, false, 0}, {-1, 3, false, 0}, {1, 3, true, 1}};
    for (const Case& c : cases)
    {
        SendTrigger(world, c.id, c.type);
        // No frame runs in between: the event starts the scene while it is being sent.
        EXPECT_EQ(cinematic->Playing, c.plays) << c.id << " " << c.type;
        if (c.plays)
        {
            EXPECT_EQ(cinematic->SceneIndex, c.scene);
        }
    }
    while (cinematic->Playing)
    {
        SendTrigger(world, 1, 3);  // the player still stands in the trigger
        world.Frame();
    }
    SendTrigger(world, 1, 3);
    EXPECT_FALSE(cinematic->Playing) << "a scene plays once";
    // Having played is remembered for each scene, so scene 0 can still start after scene 1 is used
    // up.
    SendTrigger(world, 0, 3);
    EXPECT_TRUE(cinematic->Playing);
    EXPECT_EQ(cinematic->SceneIndex, 0);
}

TEST(CinematicWithoutFade, ShotsChangeByCutsAtTheirEndsAndNoTweenIsMade)
{
    PlayerWorld world;
    // No picture is loaded, so there is nothing to fade and the cinematic has to change its shots
    // without one.
    world.Load(Cinematic("Cinematic", TwoShots()));
    auto* cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
    ASSERT_TRUE(cinematic->Play(0));
    int frame = 0;
    while (cinematic->ShotIndex == 0 && frame < 400)
    {
        world.Frame();
        ++frame;
    }
    EXPECT_NEAR(frame, 180, 1) << "a cut at the end of the 3 s shot";
    EXPECT_EQ(world.Find("Cinematic")->has("TweenCmp"), nullptr);
    // The second shot's 2 s are 120 frames, and two more allow for rounding.
    world.Frames(122);
    EXPECT_FALSE(cinematic->Playing);
}

TEST(CinematicWithoutFade, ScenesThatDoNotExistOrHaveNoShotDoNotPlay)
{
    PlayerWorld world;
    // Scene 0 has no shot and scene 1 can play, so 2 and -1 are the numbers just outside the
    // range.
    world.Load(Cinematic("Cinematic", "<CameraScene/>" + TwoShots()));
    auto* cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
    EXPECT_FALSE(cinematic->Play(0));
    EXPECT_FALSE(cinematic->Play(2));
    EXPECT_FALSE(cinematic->Play(-1));
    EXPECT_TRUE(cinematic->Play(1));
    cinematic->ShotIndex = 7;  // an index outside the scene: no fade, the play ends
    world.Frame();
    EXPECT_FALSE(cinematic->Playing);
}

TEST(CinematicWithPlayer, TheCinematicsCameraWinsOverThePlayersWhateverTheirOrder)
{
    PlayerWorld world;
    // The cinematic is read before the player on purpose: in plain load order the player would set
    // the camera after it.
    world.Load(Cinematic("Cinematic", TwoShots()) + Floor() + Player(0, 5, 0));
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    auto* cinematic = world.Find("Cinematic")->Get<CinematicBehavior>();
    // The trigger is updated in the walk before the player, as a level trigger would be.
    SendTrigger(world, 0, 3);
    ASSERT_TRUE(cinematic->Playing);
    for (int i = 0; i < 30; ++i)
    {
        world.Frame();
        ASSERT_EQ(world.CurrentCamera().eye, cinematic->OwnTransform->position) << i;
    }
    // The playing cinematic stands last in the update order, so its camera is the one written last
    // in a frame. The player stays in the list and goes on being updated.
    const auto& order = world.objects.logic->GetBehaviors();
    EXPECT_EQ(order.back(), cinematic);
    EXPECT_NE(std::find(order.begin(), order.end(), player), order.end());
}
