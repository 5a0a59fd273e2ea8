// The world level drawn by the real renderer: the hand hangs in the lower right of the view and a left click
// aimed at the first column raises it on screen.
#include "graphics/PlayedWorldFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "graphics/Screenshot.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "player/HandBehavior.h"
#include "player/PlayerBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Adds a switch for the hand's visibility, so that a picture with it can be compared with one
// without it.
class WorldShootingScreenshot : public PlayedWorldFixture
{
protected:
    void ShowHand(bool visible)
    {
        // The literal is split after \xF1 because e, c and a are hex digits too and would be read
        // as part of the escape. A part that is not found is skipped.
        for (const char* name : {"Palma", "Mu\xF1" "eca", "Tapa_palma", "Finger_Indice"})
            if (GameObject* part = factory->FindGameObjectByName(name))
                static_cast<RenderableSpecNormMultiTex*>(part->has("RenderableSpecNormMultiTex"))->Visible = visible;
    }
};
}

TEST_F(WorldShootingScreenshot, TheHandIsInViewAndALeftClickRaisesTheAimedColumn)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    gm->fog.sunColor = glm::vec3(1.0f);
    events->Send("LoadingFinished");
    GameObject* columnObject = factory->FindGameObjectByName("ColumnS");
    ASSERT_NE(columnObject, nullptr);
    auto* column = columnObject->Get<ColumnBehavior>();
    const glm::vec3 aim = static_cast<Transform*>(columnObject->has("Transform"))->position + glm::vec3(0, 1, 0);
    Camera& camera = gm->GetCurrentCamera();
    // One frame is played before aiming, so the direction is worked out from the eye position the
    // running game has set.
    Play(1);
    camera.direction = glm::normalize(aim - camera.eye);
    Play(20);
    // A left click raises this column only from state 0, so the start state is checked before the
    // first picture.
    ASSERT_EQ(column->columnState, 0);
    const std::vector<glm::vec4> before = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "shot-before.dds").string(), Width, Height));

    ShowHand(false);
    Frames(2);
    const std::vector<glm::vec4> withoutHand = Picture();
    ShowHand(true);
    // The four fractions pick the right half and the lower half of the picture, so changes
    // elsewhere do not count.
    EXPECT_GT(Difference(before, withoutHand, 0.5f, 0.0f, 1.0f, 0.5f), 5.0f) << "the hand shows in the lower right";

    // The high bit marks the button as held. It is set for one played frame only, which makes a
    // single click.
    input->mouseState.buttons[0] = 0x80;
    Play(1);
    input->mouseState.buttons[0] = 0;
    EXPECT_TRUE(column->growing);
    // 150 frames give the column time to finish rising, since its state turns to 1 only after the
    // movement that growing reports.
    Play(150);
    EXPECT_EQ(column->columnState, 1);
    const std::vector<glm::vec4> after = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "shot-after.dds").string(), Width, Height));
    // The hand is visible again in both pictures, and here the whole view is compared.
    EXPECT_GT(Difference(before, after, 0.0f, 0.0f, 1.0f, 1.0f), 20.0f) << "the risen column changes the view";
}
