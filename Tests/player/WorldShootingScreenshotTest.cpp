// The world level drawn by the real renderer: the hand hangs in the lower right of the view and a left click
// aimed at the first column raises it on screen.
#include "graphics/LitSceneFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "graphics/Screenshot.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "player/HandBehavior.h"
#include "player/PlayerBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class WorldShootingScreenshot : public LitSceneFixture
{
protected:
    void SetUp() override
    {
        LitSceneFixture::SetUp();
        events = std::make_unique<EventManager>();
        events->Init();
        input = std::make_unique<InputManager>(false);
        tweens = std::make_unique<TweenManager>();
        particles = std::make_unique<ParticleSystemManager>();
        collision = std::make_unique<CollisionManager>();
        collision->Init();
        collision->debugDraw = false;
    }
    void TearDown() override
    {
        SampleScene::Unload(level);
        collision->Shutdown();
        collision.reset();
        LitSceneFixture::TearDown();
        particles.reset();
        tweens.reset();
        input.reset();
        events->Shutdown();
        events.reset();
    }
    /// Game frames at 1/60 s, then the renderer.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            particles->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            collision->Update(1.0f / 60.0f);
        }
        Frames(2);
    }
    std::vector<glm::vec4> Picture() { return ScreenProbe::Read(gm->render->framebuffer, 0, 0, 0, Width, Height); }
    /// How much the two pictures differ inside the rectangle (fractions of the view, from the bottom left).
    static float Difference(const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b, float x0, float y0,
                            float x1, float y1)
    {
        float sum = 0.0f;
        for (int y = int(y0 * Height); y < int(y1 * Height); ++y)
            for (int x = int(x0 * Width); x < int(x1 * Width); ++x)
            {
                const glm::vec4 d = a[y * Width + x] - b[y * Width + x];
                sum += std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b);
            }
        return sum;
    }
    void ShowHand(bool visible)
    {
        for (const char* name : {"Palma", "Mu\xF1" "eca", "Tapa_palma", "Finger_Indice"})
            if (GameObject* part = factory->FindGameObjectByName(name))
                static_cast<RenderableSpecNormMultiTex*>(part->has("RenderableSpecNormMultiTex"))->Visible = visible;
    }

    std::vector<GameObject*> level;
    std::unique_ptr<EventManager> events;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<CollisionManager> collision;
};
}

TEST_F(WorldShootingScreenshot, TheHandIsInViewAndALeftClickRaisesTheAimedColumn)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    gm->fog.sunColor = glm::vec3(1.0f);
    events->Send("LoadingFinished");
    GameObject* columnObject = factory->FindGameObjectByName("ColumnS");
    ASSERT_NE(columnObject, nullptr);
    auto* column = columnObject->Get<ColumnBehavior>();
    const glm::vec3 aim = static_cast<Transform*>(columnObject->has("Transform"))->position + glm::vec3(0, 1, 0);
    Camera& camera = gm->GetCurrentCamera();
    Play(1);
    camera.direction = glm::normalize(aim - camera.eye);
    Play(20);
    ASSERT_EQ(column->columnState, 0);
    const std::vector<glm::vec4> before = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "shot-before.dds").string(), Width, Height));

    ShowHand(false);
    Frames(2);
    const std::vector<glm::vec4> withoutHand = Picture();
    ShowHand(true);
    EXPECT_GT(Difference(before, withoutHand, 0.5f, 0.0f, 1.0f, 0.5f), 5.0f) << "the hand shows in the lower right";

    input->mouseState.buttons[0] = 0x80;
    Play(1);
    input->mouseState.buttons[0] = 0;
    EXPECT_TRUE(column->growing);
    Play(150);
    EXPECT_EQ(column->columnState, 1);
    const std::vector<glm::vec4> after = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "shot-after.dds").string(), Width, Height));
    EXPECT_GT(Difference(before, after, 0.0f, 0.0f, 1.0f, 1.0f), 20.0f) << "the risen column changes the view";
}
