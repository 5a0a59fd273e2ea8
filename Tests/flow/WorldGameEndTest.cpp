// The shipped world level's way to the end, on the real managers at 1/60 s: through the level transition to the
// amber area, straight on through its gate, the ending, and back to the main menu.
#include "flow/ShippedWorldObjects.h"
#include "player/PlayerWorld.h"

#include "core/KeyCodes.h"
#include "flow/GameEndBehavior.h"
#include "graphics/RenderableHUD.h"
#include "objects/LevelInfo.h"

#include <gtest/gtest.h>

TEST(WorldGameEnd, ThroughTheTransitionAndStraightOnThroughTheAmberGateTheGameEndsAndReturnsToTheMenu)
{
    PlayerWorld world;
    const std::string objects = ShippedWorldObjects(
        {"Player", "Floor", "Level_Transition", "LevelTransitionFade", "GameEnd", "Thanks4Playing"});
    ASSERT_FALSE(objects.empty());
    world.Load(objects);
    ASSERT_NE(world.Find("GameEnd"), nullptr);
    auto* ending = world.Find("GameEnd")->Get<GameEndBehavior>();
    ASSERT_NE(ending, nullptr);
    // The picture needs a GL context to initialise; the ending only drives its alpha.
    auto* thanks = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
    world.Find("Thanks4Playing")->AddComponent("RenderableHUD", thanks);
    thanks->alpha = 0.0f;
    auto* menu = new LevelInfo;
    menu->name = "lvl_MainMenu";
    world.objects.levels->AddLevel(menu);
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());

    // Onto the transition point on the big floor; the fade carries the player to the amber area.
    const glm::vec3 point = world.TransformOf("Level_Transition")->position;
    world.TransformOf("Player")->position = point;
    world.BodyOf("Player")->position = point;
    world.FrameFromPhysics();
    int frames = 0;
    while (!(player->state == PlayerBehavior::Playing && world.TransformOf("Player")->position.x > 550.0f) &&
           frames++ < 10 * 60)
        world.Frame();
    ASSERT_NEAR(world.TransformOf("Player")->position.x, 600.0f, 1.0f);
    ASSERT_TRUE(world.SettleOnGround());

    // Straight on along +x into the gate.
    world.Key(DIK_W, true);
    frames = 0;
    while (player->state != PlayerBehavior::Frozen && frames++ < 10 * 60)
        world.Frame();
    world.Key(DIK_W, false);
    ASSERT_EQ(player->state, PlayerBehavior::Frozen) << "at " << world.TransformOf("Player")->position.x;
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 612.0f, 2.0f) << "stopped in the gate";

    world.Frames(7 * 60 + 4);
    EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(1.0f));
    EXPECT_EQ(thanks->alpha, 1.0f);
    ASSERT_TRUE(ending->active);
    world.Key(DIK_SPACE, true);
    world.Frame();
    ASSERT_NE(world.objects.levels->GetNextLevel(), nullptr);
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
}
