/*
 * Loads the world level, looks up its main objects and their components by name, then runs three
 * frames and checks the spot light and a pixel of the HUD badge. The tasks are run and the loading
 * screen is hidden before those frames.
 */
#include "LitSceneFixture.h"
#include "SampleScene.h"

#include "core/FRC.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"

namespace
{
/// The game's world level as the start camera first sees it.
class WorldLevelFixture : public LitSceneFixture
{
protected:
    void TearDown() override
    {
        // The level's objects are unloaded first, while what the base class tears down is still
        // there.
        SampleScene::Unload(level);
        LitSceneFixture::TearDown();
    }
    std::vector<GameObject*> level;
    FRC frc;
};
}

TEST_F(WorldLevelFixture, StartCameraSeesTheLitMaterialsTheBillboardAndTheBadge)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    const char* kinds[][2] = {{"Skybox", "RenderableSkybox"},       {"World01_LitFloor", "RenderableSpecNorm"},
                              {"World01_AmberWall", "RenderableSpecNorm"},  {"World01_ColumnS", "RenderableColumn"},
                              {"World01_CrateSpotLight", "Light"},          {"World01_LampBillboard", "RenderableBillboard"},
                              {"World01_HUDBadge", "RenderableHUD"}};
    for (auto& [object, component] : kinds)
    {
        GameObject* o = factory->FindGameObjectByName(object);
        ASSERT_NE(o, nullptr) << object;
        EXPECT_NE(o->has(component), nullptr) << object;
    }
    Light* spot = static_cast<Light*>(factory->FindGameObjectByName("World01_CrateSpotLight")->has("Light"));
    EXPECT_TRUE(spot->HasShadowMap());
    EXPECT_FALSE(gm->fpsOn) << "the frame rate shows on F3 alone";

    frc.frameRate = 60.0;
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    Frames(3);
    EXPECT_TRUE(spot->enabled) << "the spot light's shadow is drawn";
    // Framebuffer 0 is the default one. Pixels count from the bottom left, so 0.91 of the width
    // and 0.89 of the height lie near the top right corner.
    const glm::vec4 badge = ReadPixel(0, 0, static_cast<int>(0.91f * Width), static_cast<int>(0.89f * Height));
    EXPECT_GT(badge.r, 0.6f) << "the HUD badge in the top-right corner";
}

