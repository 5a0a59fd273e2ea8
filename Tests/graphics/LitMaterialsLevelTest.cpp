/*
 * Loads the lit materials level as the game would see it from its start camera and checks it from
 * object list to pixels. The first half confirms that the named objects have their components and
 * that the spot light has its depth map. The second half renders frames under controlled fog and
 * sun, then measures the crate's shadow and the day and night sky.
 */
#include "LitSceneFixture.h"
#include "SampleScene.h"

#include "graphics/RenderableColumn.h"
#include "graphics/RenderableSkybox.h"
#include "graphics/Screenshot.h"

class LitMaterialsLevelFixture : public LitSceneFixture
{
protected:
    // The level's objects go first, while the renderer they were registered with still exists; the
    // base class then takes that down.
    void TearDown() override
    {
        SampleScene::Unload(level);
        LitSceneFixture::TearDown();
    }
    std::vector<GameObject*> level;
};

TEST_F(LitMaterialsLevelFixture, StartCameraSeesTheSkyTheMaterialsAndTheSpotShadow)
{
    level = SampleScene::Load("Assets/Levels/lvl_LitMaterials.xml");
    ProcessAllTasks();
    const char* kinds[][2] = {{"Skybox", "RenderableSkybox"},          {"LitFloor", "RenderableSpecNorm"},
                              {"AmberWall", "RenderableSpecNorm"},     {"ColumnS", "RenderableColumn"},
                              {"RuneCrate", "RenderableSpecNormMultiTex"}, {"RuneStone", "RenderableMultiTex"},
                              {"SlateBlock", "RenderableMultiTexLight"}, {"CrateSpotLight", "Light"}};
    for (auto& [object, component] : kinds)
    {
        GameObject* o = factory->FindGameObjectByName(object);
        // Fatal, because the next line and the lookups further down use the found object without
        // another check.
        ASSERT_NE(o, nullptr) << object;
        EXPECT_NE(o->has(component), nullptr) << object;
    }
    ASSERT_EQ(gm->lights.size(), 3u);
    Light* spot = static_cast<Light*>(factory->FindGameObjectByName("CrateSpotLight")->has("Light"));
    EXPECT_TRUE(spot->HasShadowMap());
    // A cutoff of 45 is a full cone of 90 degrees.
    EXPECT_LE(spot->Cutoff, 45.0f);
    // Replaces whatever fog and sun are set after loading, so that the brightness measured below
    // comes from the level's lights.
    gm->fog = FogSettings{};
    gm->fog.sunColor = glm::vec3(0.0f);
    gm->fog.minFogDistance = gm->fog.maxFogDistance = 100000.0f;
    // More than one frame is needed, because spot lights rely on octree leaves having been seen as
    // visible in an earlier frame.
    Frames(3);
    EXPECT_EQ(gm->lights.front(), spot);
    EXPECT_TRUE(spot->enabled);
    auto* crate = static_cast<RenderableBase*>(factory->FindGameObjectByName("RuneCrate")->has("RenderableSpecNormMultiTex"));
    EXPECT_EQ(spot->shadowCasters.count(crate), 1u);
    auto* column = static_cast<RenderableColumn*>(factory->FindGameObjectByName("ColumnS")->has("RenderableColumn"));
    EXPECT_EQ(column->GetResizeDir(), glm::vec3(0, 1, 0));
    // The crate's shadow on the floor, towards -z, against the lit floor on its +z side.
    const float shadow = Luminance(LitAt(glm::vec3(149.5f, 229.5f, 249.0f)));
    const float lit = Luminance(LitAt(glm::vec3(149.5f, 229.5f, 257.0f)));
    EXPECT_LT(shadow, lit * 0.6f) << shadow << " " << lit;
    // The sky fills the view above the scene, by day and by night.
    auto* sky = static_cast<RenderableSkybox*>(factory->FindGameObjectByName("Skybox")->has("RenderableSkybox"));
    // Rows count from the bottom, so Height - 2 is just below the top edge.
    const glm::vec4 day = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height - 2);
    sky->night_alpha = 1.0f;
    Frames(1);
    const glm::vec4 night = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height - 2);
    EXPECT_GT(day.b, 0.5f);
    EXPECT_LT(Luminance(night), Luminance(day) * 0.4f);
    // Optional: with the variable set, the sky is put back to day, one more frame is drawn and the
    // picture is saved to the path it holds.
    if (const char* shot = std::getenv("OSTREL_LIT_SAMPLE_SHOT"))
    {
        sky->night_alpha = 0.0f;
        Frames(1);
        SaveScreenshot(shot, Width, Height);
    }
}
