#include "RendererFixture.h"
#include "SampleScene.h"

#include "graphics/Render.h"

namespace
{
float Distance(const glm::vec4& c, const glm::vec3& f) { return glm::length(glm::vec3(c) - f); }
}

class SampleLevelFixture : public RendererFixture
{
protected:
    void TearDown() override
    {
        SampleScene::Unload(level);
        RendererFixture::TearDown();
    }
    std::vector<GameObject*> level;
};

TEST_F(SampleLevelFixture, StartCameraSeesTheLitSampleObjects)
{
    level = SampleScene::Load("Assets/Levels/lvl_RendererSample.xml");
    ASSERT_EQ(gm->lights.size(), 1u);
    ProcessAllTasks();
    // The loading screen shows from its Init until the loaders report; here the assets are in.
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    EXPECT_EQ(SampleScene::LoadingScreen()->GetLoadingFlag(), 1);
    SampleScene::LoadingScreen()->Hide();
    gm->Update(0.0f);
    // The head sits in the middle of the view, lit by the lamp and the sun.
    glm::vec4 centre = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2 - 5);
    EXPECT_GT(Distance(centre, gm->fog.fogColor), 0.1f) << "geometry, not sky";
}

TEST_F(SampleLevelFixture, ActiveLoadingScreenHidesTheWorld)
{
    level = SampleScene::Load("Assets/Levels/lvl_RendererSample.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    SampleScene::LoadingScreen()->OnShowLoadingScreen();
    gm->Update(0.0f);
    glm::vec4 centre = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2 - 5);
    EXPECT_LT(Distance(centre, gm->fog.fogColor), 0.02f) << "nothing drawn while loading";
}
