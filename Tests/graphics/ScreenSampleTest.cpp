#include "RendererFixture.h"
#include "SampleScene.h"
#include "ScreenProbe.h"

#include "core/FRC.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/RenderableShoot.h"

namespace
{
/// The renderer's sample level with what this subsystem adds: the lamp billboard and the HUD badge
/// from the file, a laser across the floor as a laser emitter makes it, and the frame-rate text on.
class ScreenSampleFixture : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        level = SampleScene::Load("Assets/Levels/lvl_RendererSample.xml");
        // The update thread's transform pass places the objects before the first frame is drawn.
        transforms->Update(1.0f / 60.0f);
        // The member registered itself as the process-wide controller on construction.
        frc.frameRate = 60.0;
    }
    void TearDown() override
    {
        SampleScene::Unload(level);
        RendererFixture::TearDown();
    }

    RenderableShoot* AddLaser(const glm::vec3& start, const glm::vec3& end)
    {
        GameObject* o = NewObject("SampleLaser");
        o->NeedSpace = false;
        auto* beam = AddComponent<RenderableShoot>(o, "RenderableShoot");
        beam->SetShaders("LaserD.vert", "LaserD.frag");
        beam->active = true;
        beam->SetLaserBeam(start, end, 0.6f);
        InitObjects();
        return beam;
    }

    glm::ivec2 ToPixel(const glm::vec3& world)
    {
        const Camera& camera = gm->GetCurrentCamera();
        glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc.x + 1.0f) * 0.5f * Width, (ndc.y + 1.0f) * 0.5f * Height);
    }

    std::vector<GameObject*> level;
    FRC frc;
};
}

TEST_F(ScreenSampleFixture, SampleLevelShowsBadgeLampLaserAndFrameRate)
{
    const glm::vec3 start(169.0f, 233.8f, 261.0f), end(169.0f, 233.8f, 249.0f);
    AddLaser(start, end);
    gm->fpsOn = true;
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    for (int frame = 0; frame < 3; ++frame)
        gm->Update(0.0f);

    const glm::vec4 badge = ReadPixel(0, 0, static_cast<int>(0.91f * Width), static_cast<int>(0.89f * Height));
    EXPECT_GT(badge.r, 0.6f) << "the HUD badge in the top-right corner";
    EXPECT_LT(badge.b, 0.35f);

    const glm::ivec2 lamp = ToPixel(glm::vec3(167.5f, 238.9f, 256.5f));
    const glm::vec4 glass = ReadPixel(gm->gBuffer->framebuffer, 0, lamp.x, lamp.y);
    EXPECT_GT(glass.r, 0.9f) << "the lamp's glass faces the start camera";
    EXPECT_GT(glass.g, 0.6f);

    const glm::ivec2 middle = ToPixel((start + end) / 2.0f);
    float glow = 0.0f;
    for (const glm::vec4& p : ScreenProbe::Read(gm->gBuffer->framebuffer, 4, middle.x - 2, middle.y - 2, 5, 5))
        glow = std::max(glow, p.r);
    EXPECT_GT(glow, 0.4f) << "the laser glows across the floor";

    EXPECT_GT(ScreenProbe::Ink(gm->hud->framebuffer, 0, Height - 4, 40, 4), 0.5f) << "the frame rate, top left";
    EXPECT_TRUE(gm->lasers.empty());
}
