#include "RendererFixture.h"
#include "SampleScene.h"

#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/Render.h"

namespace
{
class CountingHandler : public EventHandler
{
public:
    explicit CountingHandler(int& count) : count(count) {}
    void Call(const std::string&, EventParams&) override { ++count; }

private:
    int& count;
};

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
    // The renderer's own sample and the game's world level, which holds the same objects in front of the camera
    // and, behind them, the lit materials with their spot light; the first-person hand brings its own light, and
    // the west holds six floating lamps, the light wall's light and the telescope's light; the final room has four lamps.
    const std::pair<const char*, std::size_t> levels[] = {{"Assets/Levels/lvl_RendererSample.xml", 1u},
                                                          {"Assets/Levels/lvl_World01.xml", 15u}};
    for (const auto& [path, lights] : levels)
    {
        level = SampleScene::Load(path);
        ASSERT_EQ(gm->lights.size(), lights) << path;
        ProcessAllTasks();
        // The loading screen shows from its Init until the loaders report; here the assets are in.
        ASSERT_NE(SampleScene::LoadingScreen(), nullptr) << path;
        EXPECT_EQ(SampleScene::LoadingScreen()->GetLoadingFlag(), 1) << path;
        SampleScene::LoadingScreen()->Hide();
        gm->Update(0.0f);
        // The head sits in the middle of the view, lit by the lamp and the sun.
        glm::vec4 centre = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2 - 5);
        EXPECT_GT(Distance(centre, gm->fog.fogColor), 0.1f) << path << ": geometry, not sky";
        SampleScene::Unload(level);
        level.clear();
        EXPECT_TRUE(gm->lights.empty()) << path;
    }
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

TEST_F(SampleLevelFixture, LoaderReportsEndTheLoadingScreenOfTheWorldLevel)
{
    EventManager events;
    events.Init();
    int finished = 0;
    events.Register("LoadingFinished", new CountingHandler(finished));
    resources->ConnectLoadingScreen();
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    LoadingBehavior* screen = SampleScene::LoadingScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetLoadingFlag(), 1);
    // The reports reach the screen on the main thread; its fades step at 1/60 s (the world's other behaviours
    // need systems this renderer fixture does not make, so only the screen's update runs).
    for (int frame = 0; frame < 200 && screen->GetLoadingFlag() == 1; ++frame)
    {
        resources->Update(1.0f / 60.0f);
        gm->ProcessTask();
        screen->Update(1.0f / 60.0f);
    }
    EXPECT_EQ(screen->GetLoadingFlag(), 0) << "the five idle loaders reported";
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Hidden);
    EXPECT_EQ(finished, 1);
    gm->Update(0.0f);
    glm::vec4 centre = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2 - 5);
    EXPECT_GT(Distance(centre, gm->fog.fogColor), 0.1f) << "the world shows once loading is over";
}
