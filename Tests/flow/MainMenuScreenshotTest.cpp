// The shipped main-menu level drawn by the real renderer: the menu finds its pictures, sliders and sounds,
// waits for the loading screen, fades its column in over the night scene and shows the credits page.
#include "graphics/PlayedWorldFixture.h"
#include "graphics/SampleScene.h"

#include "audio/AudioCmp.h"
#include "core/KeyCodes.h"
#include "flow/MainMenuBehavior.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableSkybox.h"
#include "graphics/Screenshot.h"

#include <gtest/gtest.h>

namespace
{
class MainMenuScreenshot : public PlayedWorldFixture
{
protected:
    /// The brightest pixel of a rectangle (fractions of the view from the bottom left).
    float Brightest(const std::vector<glm::vec4>& picture, float x0, float y0, float x1, float y1) const
    {
        float best = 0.0f;
        for (int y = int(y0 * Height); y < int(y1 * Height); ++y)
            for (int x = int(x0 * Width); x < int(x1 * Width); ++x)
            {
                const glm::vec4& p = picture[y * Width + x];
                best = std::max(best, (p.r + p.g + p.b) / 3.0f);
            }
        return best;
    }
    void Press(int key)
    {
        input->keys[key] = 0x80;
        StepDrawn();
        input->keys[key] = 0;
        StepDrawn();
    }
};
}

TEST_F(MainMenuScreenshot, TheMenuFadesInOverTheNightSceneAndShowsTheCredits)
{
    level = SampleScene::Load("Assets/Levels/lvl_MainMenu.xml");
    ProcessAllTasks();
    GameObject* object = factory->FindGameObjectByName("MainMenu");
    ASSERT_NE(object, nullptr);
    auto* menu = object->Get<MainMenuBehavior>();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->cursorHUD, nullptr);
    EXPECT_NE(menu->credits.hud, nullptr);
    EXPECT_NE(menu->howToPlay.hud, nullptr);
    for (int id : {MenuText::MainVolume, MenuText::MusicVolume, MenuText::FxVolume, MenuText::MouseSensitivity})
    {
        const MenuOption* slider = menu->GetEntry(id);
        ASSERT_NE(slider, nullptr);
        EXPECT_NE(slider->barHUD, nullptr) << id;
        EXPECT_NE(slider->frameHUD, nullptr) << id;
        EXPECT_GT(slider->barWidth, 0.0f) << id;
    }
    // The scene loader gives the camera back to the test; the menu placed it at its eye.
    LookAt(glm::vec3(925.5877f, 89.55408f, 295.05637f), glm::vec3(924.7469f, 89.56618f, 294.5152f));
    auto* sky = factory->FindGameObjectByName("Skybox")->Get<RenderableSkybox>();
    EXPECT_EQ(sky->night_alpha, 0.9f);

    Play(5);
    const std::vector<glm::vec4> waiting = Screen();
    EXPECT_TRUE(menu->intro) << "the menu waits while the loading screen shows";

    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    StepDrawn(30);
    EXPECT_FALSE(menu->intro);
    const std::vector<glm::vec4> shown = Screen();
    ASSERT_TRUE(SaveScreenshot((folder / "main-menu.dds").string(), Width, Height));
    // The main column's labels, white and grey, at the left from y 0.6 to 0.1 (screen -1..1).
    EXPECT_GT(Brightest(shown, 0.08f, 0.52f, 0.3f, 0.84f), 0.5f) << "the labels of the main column";
    EXPECT_GT(Difference(shown, waiting, 0.08f, 0.52f, 0.3f, 0.84f), 1.0f);

    // CREDITS: four entries down (CONTINUE is skipped without a save), then the page fades in over the menu.
    for (int i = 0; i < 3; ++i)
        Press(DIK_DOWN);
    Press(DIK_RETURN);
    StepDrawn(12);
    EXPECT_TRUE(menu->credits.shown);
    const std::vector<glm::vec4> credits = Screen();
    EXPECT_GT(Difference(credits, shown, 0.0f, 0.0f, 1.0f, 1.0f), 50.0f) << "the credits page covers the view";
    ASSERT_TRUE(SaveScreenshot((folder / "main-menu-credits.dds").string(), Width, Height));
}
