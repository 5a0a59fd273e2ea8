// Level transitions on the real managers at 1/60 s: the player takes a transition point, the point fires its
// trigger and announces the next area, the fade darkens the screen, changes fog and sun, moves the player and
// fades back in; the save file holds the next area, and CONTINUE starts from it.
#include "player/PlayerWorld.h"

#include "core/CheckpointFile.h"
#include "core/Engine.h"
#include "core/EventHandler.h"
#include "core/TempConfigHome.h"
#include "flow/LevelTransitionFade.h"
#include "flow/LevelTransitionPointBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/GraphicsTaskQueue.h"
#include "graphics/RenderableHUD.h"
#include "support/ObjectWorld.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace PlayerLevels;

namespace
{
/// A transition point at x, facing +x after the transition, carrying the player to (300, 5, 0).
std::string TransitionPoint(float x)
{
    return "<GameObject name=\"Level_Transition\"><Transform><Pos X=\"" + std::to_string(x) +
           "\" Y=\"5\" Z=\"0\"/><Rot X=\"0\" Y=\"0\" Z=\"-0.7071\" W=\"0.7071\"/></Transform>"
           "<LevelTransitionPointBehavior><NewPosition X=\"300\" Y=\"5\" Z=\"0\"/><ColumnID int=\"7\"/>"
           "<FogMaxNew float=\"800\"/><FogMinNew float=\"50\"/><FogColorNew X=\"1.5\" Y=\"-0.1\" Z=\"0.5\"/>"
           "<SunColorNew X=\"0.9\" Y=\"0.8\" Z=\"0.7\"/><SunDirectionNew X=\"-1\" Y=\"-0.33\" Z=\"0\"/>"
           "</LevelTransitionPointBehavior><CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalSca X=\"3\" "
           "Y=\"5\" Z=\"10\"/></OBB></CollisionCmp></GameObject>\n";
}

/// A player on a floor beside a transition point, the transition fade with its picture and a sky box without
/// sounds (no "Palma": the hand's lookup fails quietly).
class LevelTransition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.Load(Floor() + Player(0, 5, 0) + TransitionPoint(40) +
                   "<GameObject name=\"TransitionFade\"><LevelTransitionFade/></GameObject>\n"
                   "<GameObject name=\"Skybox\"><Transform/><SkyboxBehavior/></GameObject>\n");
        GameObject* object = world.Find("TransitionFade");
        fade = object->Get<LevelTransitionFade>();
        // The picture needs a GL context to initialise; the fade only drives its alpha.
        hud = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
        ASSERT_TRUE(object->AddComponent("RenderableHUD", hud));
        hud->alpha = 0.0f;
        fade->hud = hud;
        point = world.Find("Level_Transition")->Get<LevelTransitionPointBehavior>();
        world.events->Register("TriggerActivate", new EventHandlerType<EventCounter>(&triggers, &EventCounter::OnEvent));
        world.events->Register("PlayerLevelTransition",
                               new EventHandlerType<EventCounter>(&announcements, &EventCounter::OnEvent));
        player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
        world.graphics->fog.maxFogDistance = 600.0f;
        world.graphics->fog.minFogDistance = 100.0f;
    }

    /// Walks the player onto the point (a move of the body, as walking would end).
    void StepOntoThePoint()
    {
        world.TransformOf("Player")->position.x = 40.0f;
        world.BodyOf("Player")->position.x = 40.0f;
        world.FrameFromPhysics();
    }

    TempConfigHome home;
    PlayerWorld world;
    LevelTransitionFade* fade = nullptr;
    RenderableHUD* hud = nullptr;
    LevelTransitionPointBehavior* point = nullptr;
    PlayerBehavior* player = nullptr;
    EventCounter triggers;
    EventCounter announcements;
};
}

TEST_F(LevelTransition, ThePointReadsItsFieldsAndWritesThemBackInOrder)
{
    EXPECT_EQ(point->NewPosition, glm::vec3(300, 5, 0));
    EXPECT_EQ(point->ColumnID, 7);
    EXPECT_EQ(point->FogColorNew, glm::vec3(1.5f, -0.1f, 0.5f));
    EXPECT_EQ(point->facing, glm::vec3(1, 0, 0));
}

TEST_F(LevelTransition, TouchingThePointSavesFreezesFadesMovesAndChangesTheAtmosphere)
{
    StepOntoThePoint();
    world.FrameToGameLogic();
    EXPECT_EQ(player->state, PlayerBehavior::Frozen);
    EXPECT_EQ(player->forwardSpeed, 0.0f);
    EXPECT_EQ(player->transitionCooldown, 10.0f);
    ASSERT_EQ(triggers.calls, 1);
    EXPECT_EQ(triggers.last["ID"].intValue, 7);
    EXPECT_EQ(triggers.last["EventType"].intValue, 0);

    // The save holds the next area as the level file gives it (not clamped, not normalised).
    CheckpointFile save;
    ASSERT_TRUE(save.Read(home.SaveFile().string()));
    EXPECT_EQ(save.position, glm::vec3(300, 5, 0));
    EXPECT_EQ(save.lookDirection, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(save.fogMaxDistance, 800.0f);
    EXPECT_FLOAT_EQ(save.fogMinDistance, 50.0f);
    EXPECT_FLOAT_EQ(save.fogColor.x, 1.5f);
    EXPECT_FLOAT_EQ(save.sunDirection.y, -0.33f);
    world.FrameFromPhysics();

    // 2.35 s later the point announces the transition: 2.35 / (1/60) = 141 frames, the arming frame counted.
    int frames = 1;
    while (announcements.calls == 0 && frames < 200)
    {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 142);
    EXPECT_EQ(triggers.calls, 1) << "standing on the armed point fires nothing more";
    EXPECT_FALSE(point->armed);

    // The fog closes in to 10 within 3 s; the screen darkens from 1 s to 4 s after the announcement.
    const float fogFrom = 600.0f;
    float elapsed = 0.0f;
    for (int frame = 1; frame <= 4 * 60; ++frame)
    {
        world.Frame();
        elapsed += PlayerWorld::Dt;
        const float fogT = std::min(elapsed, 3.0f);
        ASSERT_NEAR(world.graphics->fog.maxFogDistance,
                    Ease(EaseType::QuadInOut, fogT, fogFrom, 10.0f - fogFrom, 3.0f, LoopType::Once, false), 1e-2f)
            << frame;
        // The delay may hand its last frame's remainder on to the fade: a frame's tolerance.
        const float alphaT = std::clamp(elapsed - 1.0f, 0.0f, 3.0f);
        const float later = std::clamp(elapsed - 1.0f + PlayerWorld::Dt, 0.0f, 3.0f);
        ASSERT_GE(hud->alpha, Ease(EaseType::QuadInOut, alphaT, 0.0f, 1.0f, 3.0f, LoopType::Once, false) - 1e-5f)
            << frame;
        ASSERT_LE(hud->alpha, Ease(EaseType::QuadInOut, later, 0.0f, 1.0f, 3.0f, LoopType::Once, false) + 1e-5f)
            << frame;
    }
    world.Frames(2);
    EXPECT_EQ(hud->alpha, 1.0f);
    // Black: the new colours, clamped, the sun a unit vector, the player moved and looking along +x.
    EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(world.graphics->fog.sunColor, glm::vec3(0.9f, 0.8f, 0.7f));
    EXPECT_NEAR(glm::length(world.graphics->fog.sunDirection - glm::normalize(glm::vec3(-1, -0.33f, 0))), 0, 1e-5f);
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 300.0f, 0.5f);
    EXPECT_TRUE(fade->waiting);

    // 1.5 s of black, then the screen clears over 3 s while the fog opens to the new distances over 9 s.
    int black = 0;
    while (hud->alpha == 1.0f && black < 200)
    {
        world.Frame();
        ++black;
    }
    EXPECT_NEAR(black + 2, 90, 2) << "a second and a half, counted from the black screen";
    world.Frames(9 * 60 + 2);
    EXPECT_EQ(hud->alpha, 0.0f);
    EXPECT_FLOAT_EQ(world.graphics->fog.maxFogDistance, 800.0f);
    EXPECT_FLOAT_EQ(world.graphics->fog.minFogDistance, 50.0f);
}

TEST_F(LevelTransition, WhileUploadsArePendingTheScreenStaysBlack)
{
    StepOntoThePoint();
    world.Frames(142 + 4 * 60 + 2);
    ASSERT_TRUE(fade->waiting);
    GraphicsTask upload{};
    world.graphics->AddTask(upload);
    ASSERT_TRUE(world.graphics->AreTasksPending());
    world.Frames(5 * 60);
    EXPECT_EQ(hud->alpha, 1.0f);
    EXPECT_TRUE(fade->waiting);
}

TEST_F(LevelTransition, ASecondContactWithinTenSecondsIsIgnored)
{
    StepOntoThePoint();
    world.Frame();
    ASSERT_EQ(triggers.calls, 1);
    // Moved on and walking again, the player comes back to the point before ten seconds are over.
    world.Frames(142 + 4 * 60 + 3);
    ASSERT_EQ(player->state, PlayerBehavior::Playing);
    StepOntoThePoint();
    world.Frame();
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
    EXPECT_EQ(triggers.calls, 1);
    // Still standing on it, the first frame after the ten seconds starts a transition again.
    int frames = 0;
    while (triggers.calls == 1 && frames < 10 * 60)
    {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(triggers.calls, 2);
    EXPECT_EQ(player->state, PlayerBehavior::Frozen);
    EXPECT_NEAR(frames + 1 + 142 + 4 * 60 + 3 + 1, 10 * 60, 2) << "ten seconds after the first contact";
}

TEST_F(LevelTransition, TheFinalTransitionSavesTheClosingAreaAndAnnouncesItsOwnAtmosphere)
{
    player->StartFinalTransition();
    EXPECT_EQ(player->state, PlayerBehavior::Frozen);
    ASSERT_EQ(announcements.calls, 1);
    EXPECT_FLOAT_EQ(announcements.last["fogMaxNew"].floatValue, 900.0f);
    EXPECT_FLOAT_EQ(announcements.last["fogMinNew"].floatValue, 400.0f);
    EXPECT_FLOAT_EQ(announcements.last["sunDirectionNew"].vectorValue[1], -0.33f);
    CheckpointFile save;
    ASSERT_TRUE(save.Read(home.SaveFile().string()));
    EXPECT_EQ(save.position, glm::vec3(1360, 40, -35));
    EXPECT_FLOAT_EQ(save.fogMinDistance, 250.0f);
    EXPECT_EQ(save.fogColor, glm::vec3(1.0f, 0.95f, 0.8f));
    world.Frames(4 * 60 + 2);
    EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(0.0f));
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 1360.0f, 0.5f);
}

TEST(LevelTransitionContinue, ContinueStartsFromTheSaveAndABrokenSaveStartsANewGameWithOneMessage)
{
    TempConfigHome home;
    {
        // Written by a transition whose fog colour holds 1.5 and whose sun direction is long.
        CheckpointFile save;
        save.position = glm::vec3(300, 5, 0);
        save.lookDirection = glm::vec3(1, 0, 0);
        save.fogMaxDistance = 800.0f;
        save.fogMinDistance = 50.0f;
        save.fogColor = glm::vec3(1.5f, 0.2f, 0.3f);
        save.sunColor = glm::vec3(0.9f, 0.8f, 0.7f);
        save.sunDirection = glm::vec3(0.0f, -2.0f, 0.0f);
        std::filesystem::create_directories(home.SaveFile().parent_path());
        ASSERT_TRUE(save.Write(home.SaveFile().string()));
        PlayerWorld world;
        world.objects.engine->continueSavedGame = true;
        world.Load(Floor() + Player(0, 5, 0));
        PlayerBehavior* player = world.Player();
        EXPECT_EQ(world.TransformOf("Player")->position, glm::vec3(300, 5, 0));
        EXPECT_EQ(player->respawnDirection, glm::vec3(1, 0, 0));
        EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(1.0f, 0.2f, 0.3f));
        EXPECT_EQ(world.graphics->fog.sunDirection, glm::vec3(0.0f, -2.0f, 0.0f)) << "kept at its length";
        EXPECT_FLOAT_EQ(world.graphics->fog.minFogDistance, 50.0f);
        EXPECT_FALSE(world.objects.engine->continueSavedGame);
    }
    {
        std::ofstream(home.SaveFile()) << "1.0,2.0,garbage";
        RecordedBoxes boxes;
        PlayerWorld world;
        world.objects.engine->continueSavedGame = true;
        world.Load(Floor() + Player(0, 5, 0));
        EXPECT_EQ(world.TransformOf("Player")->position, glm::vec3(0, 5, 0)) << "a new game at the level's start";
        EXPECT_EQ(std::count(boxes.captions.begin(), boxes.captions.end(), "Continue"), 1);
        EXPECT_FALSE(world.objects.engine->continueSavedGame);
    }
}

TEST_F(LevelTransition, TheFinalTransitionMakesRestartAvailableAgain)
{
    world.Add("<GameObject name=\"Pause_Fader\"><PauseMenuBehavior/></GameObject>\n");
    world.Frame();
    PauseMenuBehavior* menu = PauseMenuBehavior::Find();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsRestartLocked());
    // Locked by the closing sequence that leads to the final transition.
    menu->SetRestartLocked(true);
    world.Frames(3);
    EXPECT_TRUE(menu->IsRestartLocked());
    player->StartFinalTransition();
    EXPECT_FALSE(menu->IsRestartLocked());
}
