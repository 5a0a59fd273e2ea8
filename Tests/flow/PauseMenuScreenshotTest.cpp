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
    StepDrawn(10);
    const std::vector<glm::vec4> playing = Screen();

    input->keys[DIK_ESCAPE] = 0x80;
    StepDrawn(1);
    input->keys[DIK_ESCAPE] = 0;
    int frames = 1;
    for (; menu->state != PauseMenuBehavior::Open && frames < 120; ++frames)
        StepDrawn(1);
    ASSERT_EQ(menu->state, PauseMenuBehavior::Open);
    StepDrawn(5);
    const std::vector<glm::vec4> paused = Screen();
    ASSERT_TRUE(SaveScreenshot((folder / "pause-menu.dds").string(), Width, Height));
    WriteShotPng("pause-menu", paused, Width, Height);
    EXPECT_GT(Difference(playing, paused, 0.0f, 0.0f, 1.0f, 1.0f), Width * Height * 0.05f)
        << "the fader darkens the world and the menu's column shows over it";
}
