// The world level's set pieces drawn by the real renderer: the tower in the air on its path, the bridge falling
// apart and the shrine's blue fire. With OSTREL_SHOTS_DIR set, the pictures are also written there as PNG files.

#include "graphics/PlayedWorldFixture.h"
#include "graphics/ShotPng.h"   // stb_image_write is compiled once in this executable, by the final room's test

#include "core/EventManager.h"
#include "graphics/Screenshot.h"
#include "objects/GameObject.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "particles/ParticleSysRenderable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
class SetPiecesScreenshot : public PlayedWorldFixture
{
protected:
    void LoadWorld()
    {
        level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
        // The tower's set streams in as its scene while the camera is over the set-piece floors.
        const Scene* towerScene = scenes->FindSceneByName("lvl_01_02.xml");
        ASSERT_NE(towerScene, nullptr);
        const std::vector<GameObject*> tower =
            SampleScene::Load("Assets/Levels/lvl_01_02.xml", static_cast<int>(towerScene->Id));
        level.insert(level.end(), tower.begin(), tower.end());
        ProcessAllTasks();
        ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
        SampleScene::LoadingScreen()->Hide();
        gm->fog.sunColor = glm::vec3(1.0f);
    }
    void SendTrigger(int type, int id)
    {
        EventParams params;
        params["ID"].intValue = id;
        params["EventType"].intValue = type;
        events->SetParams("TriggerActivate", params);
        events->Send("TriggerActivate");
    }
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();   // the shipped scene list
    /// Saves the view as a DDS in the test's folder and, when asked for, as a PNG for the documents.
    void Keep(const std::string& name, const std::vector<glm::vec4>& picture)
    {
        ASSERT_TRUE(SaveScreenshot((folder / (name + ".dds")).string(), Width, Height));
        WriteShotPng(name, picture, Width, Height);
    }
    /// The frame as the player sees it: the lit scene with the glow added.
    std::vector<glm::vec4> Screen() { return ScreenProbe::Read(0, 0, 0, 0, Width, Height); }
    /// How much bluer than b the picture a is inside the rectangle (fractions of the view, from the bottom left).
    static float Bluer(const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b, float x0, float y0, float x1,
                       float y1)
    {
        float sum = 0.0f;
        for (int y = int(y0 * Height); y < int(y1 * Height); ++y)
            for (int x = int(x0 * Width); x < int(x1 * Width); ++x)
                sum += std::max(a[y * Width + x].b - b[y * Width + x].b, 0.0f);
        return sum;
    }
};
}

TEST_F(SetPiecesScreenshot, TheTowerRisesIntoAnEmptySkyOnItsTrigger)
{
    LoadWorld();
    // East of the tower's path, looking west at the sky it will fly through.
    LookAt(glm::vec3(-700, 345, -300), glm::vec3(-880, 345, -300));
    Play(2);
    const std::vector<glm::vec4> empty = Picture();
    SendTrigger(2, 0);
    Play(8 * 60);
    LookAt(glm::vec3(-700, 345, -300), glm::vec3(-880, 345, -300));
    Play(1);
    const std::vector<glm::vec4> flying = Picture();
    Keep("set-piece-tower", flying);
    EXPECT_GT(Difference(empty, flying, 0.3f, 0.2f, 0.7f, 0.8f), Width * Height * 0.02f)
        << "the tower and its columns fill the middle of the view";
}

TEST_F(SetPiecesScreenshot, TheBridgeFallsApartAfterItsTrigger)
{
    LoadWorld();
    LookAt(glm::vec3(-740, 262, -10), glm::vec3(-800, 226, -150));
    Play(2);
    const std::vector<glm::vec4> whole = Picture();
    Keep("bridge-whole", whole);
    SendTrigger(1, 1);
    Play(150);
    LookAt(glm::vec3(-740, 262, -10), glm::vec3(-800, 226, -150));
    Play(1);
    const std::vector<glm::vec4> falling = Picture();
    Keep("set-piece-bridge", falling);
    EXPECT_GT(Difference(whole, falling, 0.2f, 0.1f, 0.8f, 0.7f), Width * Height * 0.02f);
}

TEST_F(SetPiecesScreenshot, TheShrineBurnsWithBlueFireInFrontOfItsPedestalAndTheFloor)
{
    LoadWorld();
    // From the north floor, 40 units off (the fire keeps its spiral), looking at the shrine with the floor behind;
    // after 25 s the particles have spread over their whole lifetimes.
    const glm::vec3 eye(-700, 256, 300);
    const glm::vec3 shrine(-700, 252, 260);
    LookAt(eye, shrine);
    Play(25 * 60);
    LookAt(eye, shrine);
    Play(1);
    const std::vector<glm::vec4> burning = Screen();
    Keep("set-piece-shrine", burning);
    auto* fire = Factory::Get()->FindGameObjectByName("World01_Shrine")->Get<ParticleSysRenderable>();
    ASSERT_NE(fire, nullptr);
    fire->Visible = false;
    Frames(2);
    const std::vector<glm::vec4> withoutFire = Screen();
    fire->Visible = true;
    // The fire stands in front of the pedestal and the floor: it must add its light over them.
    EXPECT_GT(Bluer(burning, withoutFire, 0.4f, 0.15f, 0.6f, 0.5f), Width * Height * 0.002f)
        << "the spiral's foot shows over the pedestal and the floor behind it";
    EXPECT_GT(Bluer(burning, withoutFire, 0.2f, 0.6f, 0.8f, 1.0f), Width * Height * 0.002f) << "its top over the sky";
}
