// The world level's cinematics and lamps drawn by the real renderer and played on the real managers at 1/60 s:
// the player walks (is placed) into their trigger volumes as a level designer would test them.
#include "graphics/PlayedWorldFixture.h"

#include "environment/LampPathBehavior.h"
#include "flow/CinematicBehavior.h"
#include "flow/LWCinematicBehavior.h"
#include "flow/LWCinematicObjectBehavior.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "graphics/Screenshot.h"
#include "objects/Transform.h"
#include "physics/PhysicsManager.h"
#include "player/PlayerBehavior.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Adds to the played world a physics manager, frames without drawing and helpers that move the
// player and measure pictures. A test calls LoadWorld first, since the lookups need the level's
// objects; Step is for passing time quickly, Play for frames whose picture is wanted.
class CinemaWorld : public PlayedWorldFixture
{
protected:
    void SetUp() override
    {
        PlayedWorldFixture::SetUp();
        // The player's body, so that its collision volume starts the contact tests; it is never stepped.
        physics = std::make_unique<PhysicsManager>();
    }
    void TearDown() override
    {
        // The base is torn down while the physics manager still exists, so a body released there
        // still finds it.
        PlayedWorldFixture::TearDown();
        physics->Shutdown();
        physics.reset();
    }
    /// Game frames at 1/60 s without drawing (Play draws after them).
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The order matters: tweens and logic move things, the transforms follow, and
            // collision comes last so that it tests this frame's positions. A contact found here
            // is therefore seen by the logic of the next frame.
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            particles->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            collision->Update(1.0f / 60.0f);
        }
    }
    void LoadWorld()
    {
        level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
        // The queued loading tasks are finished here, so the objects can be looked up straight
        // afterwards.
        ProcessAllTasks();
        ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
        SampleScene::LoadingScreen()->Hide();
        // White sunlight and fog pushed out to 100000 keep the level's atmosphere from hiding what
        // the pictures are checked for.
        gm->fog.sunColor = glm::vec3(1.0f);
        gm->fog.minFogDistance = gm->fog.maxFogDistance = 100000.0f;
    }
    /// The player stands in the volume: the frame's collision pass finds the contact, the next frame's trigger sees it.
    void PlacePlayer(const glm::vec3& position)
    {
        // The level must be loaded, as the player is not checked for null.
        auto* transform = factory->FindGameObjectByName("Player")->Get<Transform>();
        transform->position = position;
        Step(2);
    }
    template <class T>
    T* Find(const char* name)
    {
        // Gives null for an unknown name, so a test can assert on the pointer instead of crashing
        // here.
        GameObject* object = factory->FindGameObjectByName(name);
        return object ? object->Get<T>() : nullptr;
    }
    /// Saved beside the test's files, and kept where OSTREL_SCREENSHOT_DIR names a folder.
    void Screenshot(const std::string& name)
    {
        // A failed assertion leaves only this helper: the copy is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(SaveScreenshot((folder / name).string(), Width, Height));
        // The named folder has to exist already, because copy_file throws otherwise; a picture
        // from an earlier run is overwritten.
        if (const char* keep = std::getenv("OSTREL_SCREENSHOT_DIR"))
            std::filesystem::copy_file(folder / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    static float Brightness(const std::vector<glm::vec4>& picture)
    {
        // The mean of red, green and blue over the picture, without alpha: pure white gives 1 and
        // black 0. The picture must not be empty, as its size is the divisor.
        float sum = 0.0f;
        for (const glm::vec4& p : picture)
            sum += p.r + p.g + p.b;
        return sum / (3.0f * static_cast<float>(picture.size()));
    }

    std::unique_ptr<PhysicsManager> physics;
};
}

TEST_F(CinemaWorld, TheTriggerPlaysTheCinematicPastTheLampsThenThroughBlackOntoTheLightWall)
{
    LoadWorld();
    auto* cinematic = Find<CinematicBehavior>("World01_Cinematic");
    ASSERT_NE(cinematic, nullptr);
    ASSERT_EQ(cinematic->Scenes.size(), 1u);
    ASSERT_EQ(cinematic->Scenes[0].Shots.size(), 2u);
    ASSERT_NE(cinematic->DieFadeHUD, nullptr) << "the world's death fade covers the shot changes";
    // The view is set before the trigger is entered, so that the eye noted next is the one the
    // cinematic has to give back.
    LookAt(glm::vec3(-400, 240, 600), glm::vec3(-400, 240, 700));
    const glm::vec3 playerEye = gm->GetCurrentCamera().eye;

    PlacePlayer(glm::vec3(-400, 236, 640));
    ASSERT_TRUE(cinematic->Playing);
    // One second stays within the first shot and ahead of its closing fade, so the alpha below
    // must still be 0.
    Play(60);
    Camera& camera = gm->GetCurrentCamera();
    EXPECT_EQ(camera.eye, cinematic->OwnTransform->position);
    EXPECT_TRUE(camera.IsPointInFrustum(glm::vec3(-370, 248, 720))) << "a family-0 lamp in the first shot";
    EXPECT_FLOAT_EQ(cinematic->DieFadeHUD->alpha, 0.0f);
    const float firstShot = Brightness(Picture());
    Screenshot("cinematic-lamps.dds");
    EXPECT_GT(firstShot, 0.05f);

    int frames = 0;
    // Waits for the second shot with its fade-in finished, not just for the change, so the picture
    // is taken with no black over it. The counter runs on into the second wait, which leaves both
    // together 900 frames, or 15 s; running out ends in a failed assertion instead of a hang.
    while (!(cinematic->ShotIndex == 1 && cinematic->DieFadeHUD->alpha == 0.0f) && frames++ < 900)
        Step(1);
    // Step does not draw, so one played frame brings the new shot into the picture.
    Play(1);
    ASSERT_EQ(cinematic->ShotIndex, 1);
    EXPECT_TRUE(camera.IsPointInFrustum(glm::vec3(-400, 252, 1180))) << "the light wall's crystal in the second shot";
    Screenshot("cinematic-light-wall.dds");
    EXPECT_GT(Brightness(Picture()), 0.05f);

    while (cinematic->Playing && frames++ < 900)
        Step(1);
    EXPECT_FALSE(cinematic->Playing);
    EXPECT_EQ(camera.eye, playerEye) << "the camera is handed back";
    // A second for the closing fade to clear.
    Play(60);
    EXPECT_FLOAT_EQ(cinematic->DieFadeHUD->alpha, 0.0f);
    PlacePlayer(glm::vec3(-400, 236, 640));
    EXPECT_FALSE(cinematic->Playing) << "the scene plays once";
}

TEST_F(CinemaWorld, TriggerLampsPassTheLightFromFamilyToFamily)
{
    LoadWorld();
    auto* first = Find<LampPathBehavior>("World01_Lamp0a");
    auto* second = Find<LampPathBehavior>("World01_Lamp1b");
    auto* third = Find<LampPathBehavior>("World01_Lamp2a");
    ASSERT_TRUE(first && second && third);
    // The first family is lit without any trigger.
    Play(2);
    EXPECT_TRUE(first->lit);
    EXPECT_FALSE(second->lit);
    LookAt(glm::vec3(-400, 262, 650), glm::vec3(-400, 250, 800));
    Play(30);
    // Taken from a fixed camera before the light moves on, so that the difference below comes from
    // the scene and not from the view.
    const std::vector<glm::vec4> before = Picture();

    PlacePlayer(glm::vec3(-400, 236, 760));
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(second->lit);
    PlacePlayer(glm::vec3(-400, 300, 600));  // out of every volume again
    // 2.5 s let the old lamp sink back to its start height exactly and the new one reach full
    // alpha while standing above its own.
    Play(150);
    EXPECT_FLOAT_EQ(first->transform->position.y, first->startY);
    EXPECT_FLOAT_EQ(second->renderable->alphaText2, 1.0f);
    EXPECT_GT(second->transform->position.y, second->startY);
    Screenshot("lamps-family-1.dds");
    EXPECT_GT(Difference(before, Picture(), 0.0f, 0.0f, 1.0f, 1.0f), 1.0f) << "the light moved on screen";

    // The same step once more: a family that received the light can also pass it on.
    PlacePlayer(glm::vec3(-400, 236, 840));
    EXPECT_TRUE(second->done);
    EXPECT_TRUE(third->lit);
}

TEST_F(CinemaWorld, TheLightWallTriggerRunsTheLightSequenceIntoTheFinalTransition)
{
    LoadWorld();
    auto* director = Find<LWCinematicBehavior>("World01_LightWall");
    auto* crystal = Find<LWCinematicObjectBehavior>("World01_LightWallCrystal");
    ASSERT_TRUE(director && crystal);
    EXPECT_EQ(crystal->ChildTransforms.size(), 6u);
    LookAt(glm::vec3(-400, 255, 1110), glm::vec3(-400, 252, 1180));
    PlacePlayer(glm::vec3(-400, 236, 1130));
    EXPECT_TRUE(director->Triggered);
    // The one trigger reaches the director and the crystal, which are separate objects.
    EXPECT_TRUE(crystal->Triggered);
    Play(150);
    Screenshot("light-wall.dds");
    // The distance is measured from (9, -6, 0) in the shard's own coordinates, after 2.5 s.
    EXPECT_GT(glm::length(crystal->ChildTransforms[0]->position - glm::vec3(9, -6, 0)), 5.0f) << "the shards fly apart";
    // The flash ends 5.6 s after the trigger and hands over: the transition's own fade takes the fog from there.
    PlayerBehavior* player = Find<PlayerBehavior>("Player");
    // Starts at 150 because Play has already run that many frames since the trigger.
    int frames = 150;
    while (player->state != PlayerBehavior::Frozen && frames++ < 600)
        Step(1);
    // 5.6 s are 336 frames, and the tolerance is 3 frames either way. If the player never freezes,
    // the loop stops at about 10 s and this fails.
    EXPECT_NEAR(frames / 60.0f, 5.6f, 3.0f / 60.0f);
    // (The transition's fade has taken its first step in the same tween pass.)
    EXPECT_NEAR(gm->fog.maxFogDistance, 100.0f, 0.05f);
    EXPECT_NEAR(gm->fog.minFogDistance, 0.0f, 0.05f);
    EXPECT_NEAR(gm->fog.fogColor.r, 0.6f, 1e-3f);
    EXPECT_NEAR(gm->fog.sunColor.g, 1.0f, 1e-3f);
}
