// The world level's column room drawn by the real renderer: key N raises its columns on screen.
#include "graphics/PlayedWorldFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Screenshot.h"
#include "particles/ParticleSystemManager.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

using ColumnRoomScreenshot = PlayedWorldFixture;

// Takes one picture with the columns down and one after key N, then counts the pixels that differ.
// The pictures check the drawing, and columnState at the end checks the logic.
TEST_F(ColumnRoomScreenshot, KeyNRaisesTheColumnsOnScreen)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    gm->fog.sunColor = glm::vec3(1.0f);
    // Over the amber wall, looking down the row of kinds.
    LookAt(glm::vec3(150, 262, 250), glm::vec3(112, 236, 250));
    Play(2);
    const std::vector<glm::vec4> down = Picture();

    // The key is held for one frame; clearing previousKeys too leaves no trace of the press for
    // the frames that follow.
    input->keys[DIK_N] = 0x80;
    Play(1);
    input->keys[DIK_N] = 0;
    input->previousKeys.fill(0);
    Play(150);
    const std::vector<glm::vec4> up = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "columns-risen.dds").string(), Width, Height));

    int changed = 0;
    // Alpha is left out, and a colour distance up to 0.1 is ignored so that slight differences
    // between frames don't count.
    for (std::size_t i = 0; i < up.size(); ++i)
        changed += glm::length(glm::vec3(up[i]) - glm::vec3(down[i])) > 0.1f;
    // The bar is 5% of all pixels.
    EXPECT_GT(changed, Width * Height / 20) << "the risen columns cover part of the view";
    auto* column = factory->FindGameObjectByName("ColumnS")->Get<ColumnBehavior>();
    EXPECT_EQ(column->columnState, 1);
}
