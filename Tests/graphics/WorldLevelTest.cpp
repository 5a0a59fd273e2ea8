#include "LitSceneFixture.h"
#include "SampleScene.h"
#include "ScreenProbe.h"

#include "core/FRC.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/RenderableShoot.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"

#include <algorithm>

namespace
{
/// The game's world level as the start camera first sees it.
class WorldLevelFixture : public LitSceneFixture
{
protected:
    void TearDown() override
    {
        SampleScene::Unload(level);
        LitSceneFixture::TearDown();
    }
    std::vector<GameObject*> level;
    FRC frc;
};
}

TEST_F(WorldLevelFixture, StartCameraSeesTheLitMaterialsTheBillboardTheLaserTheBadgeAndTheFrameRate)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    const char* kinds[][2] = {{"World01_Skybox", "RenderableSkybox"},       {"World01_LitFloor", "RenderableSpecNorm"},
                              {"World01_AmberWall", "RenderableSpecNorm"},  {"World01_ColumnS", "RenderableColumn"},
                              {"World01_CrateSpotLight", "Light"},          {"World01_LampBillboard", "RenderableBillboard"},
                              {"World01_HUDBadge", "RenderableHUD"},        {"World01_Laser", "RenderableShoot"},
                              {"World01_FrameRate", "FrameRateText"}};
    for (auto& [object, component] : kinds)
    {
        GameObject* o = factory->FindGameObjectByName(object);
        ASSERT_NE(o, nullptr) << object;
        EXPECT_NE(o->has(component), nullptr) << object;
    }
    EXPECT_TRUE(gm->fpsOn) << "the level switches the frame-rate text on";
    Light* spot = static_cast<Light*>(factory->FindGameObjectByName("World01_CrateSpotLight")->has("Light"));
    EXPECT_TRUE(spot->HasShadowMap());
    auto* laser = static_cast<RenderableShoot*>(factory->FindGameObjectByName("World01_Laser")->has("RenderableShoot"));
    EXPECT_EQ(laser->start, glm::vec3(150, 240, 244));
    EXPECT_EQ(laser->end, glm::vec3(150, 240, 262));
    EXPECT_FLOAT_EQ(laser->thickness, 0.6f);

    frc.frameRate = 60.0;
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    Frames(3);
    EXPECT_TRUE(spot->enabled) << "the spot light's shadow is drawn";
    const glm::vec4 badge = ReadPixel(0, 0, static_cast<int>(0.91f * Width), static_cast<int>(0.89f * Height));
    EXPECT_GT(badge.r, 0.6f) << "the HUD badge in the top-right corner";
    const glm::ivec2 middle = PixelOf((laser->start + laser->end) / 2.0f);
    float glow = 0.0f;
    for (const glm::vec4& p : ScreenProbe::Read(gm->gBuffer->framebuffer, 4, middle.x - 2, middle.y - 2, 5, 5))
        glow = std::max(glow, p.r);
    EXPECT_GT(glow, 0.4f) << "the laser glows above the crate";
    EXPECT_GT(ScreenProbe::Ink(gm->hud->framebuffer, 0, Height - 4, 40, 4), 0.5f) << "the frame rate, top left";

    SampleScene::Unload(level);
    EXPECT_FALSE(gm->fpsOn) << "leaving the level switches the frame-rate text off";
}

TEST_F(WorldLevelFixture, APlacedLaserIsWrittenBackAndAGameplayBeamIsNot)
{
    GameObject* o = NewObject("Beams");
    auto* placed = AddComponent<RenderableShoot>(o, "RenderableShoot");
    const std::string path = (folder / "laser.xml").string();
    {
        XMLDeserializer writer(path);
        writer.BeginElement("GameObject");
        placed->SetShaders("LaserD.vert", "LaserD.frag");
        placed->Serialize(writer);
        writer.EndElement();
        writer.SaveFile(path);
    }
    {
        XMLSerializer reader(path);
        ASSERT_FALSE(reader.EnterChildren()) << "a gameplay beam writes nothing";
    }
    placed->placedByLevel = true;
    placed->SetLaserBeam(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6), 0.25f);
    {
        XMLDeserializer writer(path);
        writer.BeginElement("GameObject");
        placed->Serialize(writer);
        writer.EndElement();
        writer.SaveFile(path);
    }
    XMLSerializer reader(path);
    ASSERT_TRUE(reader.EnterChildren());
    auto* read = AddComponent<RenderableShoot>(NewObject("Read"), "RenderableShoot");
    read->Deserialize(reader);
    EXPECT_TRUE(read->placedByLevel);
    EXPECT_EQ(read->start, glm::vec3(1, 2, 3));
    EXPECT_EQ(read->end, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(read->thickness, 0.25f);
    EXPECT_EQ(read->GetVertexShaderName(), "LaserD.vert");
}
