// The pause menu opened over the shipped world level and drawn by the real renderer, the HUD over the scene.
// With OSTREL_SHOTS_DIR set, the picture is also written there as a PNG file.
#include "graphics/PlayedWorldFixture.h"

#include "core/KeyCodes.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/Screenshot.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION   // compiled once in this executable
#include "graphics/ShotPng.h"

namespace
{
class PauseMenuScreenshot : public PlayedWorldFixture
{
protected:
    /// The final picture, with the HUD laid over the scene.
    std::vector<glm::vec4> Screen() const { return ScreenProbe::Read(0, 0, 0, 0, Width, Height); }
    /// Game frames each followed by one drawn frame, so the texts the menu queues are drawn.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            Frames(1);
        }
    }
};
}

TEST_F(PauseMenuScreenshot, EscapeOpensThePauseMenuOverTheWorld)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    gm->fog.sunColor = glm::vec3(1.0f);
    PauseMenuBehavior* menu = PauseMenuBehavior::Find();
    ASSERT_NE(menu, nullptr);
    // Where the player walks in from the start, looking up the laser room.
    LookAt(glm::vec3(150, 240, 272), glm::vec3(145, 236, 315));
    Step(10);
    const std::vector<glm::vec4> playing = Screen();

    input->keys[DIK_ESCAPE] = 0x80;
    Step(1);
    input->keys[DIK_ESCAPE] = 0;
    int frames = 1;
    for (; menu->state != PauseMenuBehavior::Open && frames < 120; ++frames)
        Step(1);
    ASSERT_EQ(menu->state, PauseMenuBehavior::Open);
    Step(5);
    const std::vector<glm::vec4> paused = Screen();
    ASSERT_TRUE(SaveScreenshot((folder / "pause-menu.dds").string(), Width, Height));
    WriteShotPng("pause-menu", paused, Width, Height);
    EXPECT_GT(Difference(playing, paused, 0.0f, 0.0f, 1.0f, 1.0f), Width * Height * 0.05f)
        << "the fader darkens the world and the menu's column shows over it";
}
