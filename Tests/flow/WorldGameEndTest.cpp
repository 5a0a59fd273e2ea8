// The shipped world level's way to the end, on the real managers at 1/60 s: its one "GameEnd" waits in the final
// room's hall. The level transition behind the ring doors carries the player into the amber area, whose gate only
// carries it on to the set pieces; walking into the final room's game end ends the game and returns to the menu.
#include "flow/ShippedWorldObjects.h"
#include "player/PlayerWorld.h"

#include "core/KeyCodes.h"
#include "flow/GameEndBehavior.h"
#include "graphics/RenderableHUD.h"
#include "objects/LevelInfo.h"

#include <gtest/gtest.h>

namespace
{
struct WorldGameEnd : ::testing::Test
{
    PlayerWorld world;
    PlayerBehavior* player = nullptr;

    void Start(const std::set<std::string>& extra)
    {
        std::set<std::string> names{"Player", "Floor", "Level_Transition", "LevelTransitionFade", "GameEnd",
                                    "Thanks4Playing"};
        names.insert(extra.begin(), extra.end());
        const std::string objects = ShippedWorldObjects(names);
        ASSERT_FALSE(objects.empty());
        world.Load(objects);
        player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
    }
    void PutPlayer(const glm::vec3& at, const glm::vec3& facing)
    {
        world.TransformOf("Player")->position = at;
        world.BodyOf("Player")->position = at;
        world.CurrentCamera().SetPositionAndTarget(at, at + facing);
    }
    int GameEnds()
    {
        int count = 0;
        for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
            count += object->Name == "GameEnd";
        return count;
    }
    /// Holds W until the condition holds (true) or the frames run out.
    template <class Condition>
    bool WalkUntil(Condition condition, int frames)
    {
        world.Key(DIK_W, true);
        bool held = false;
        for (int i = 0; i < frames && !(held = condition()); ++i)
            world.Frame();
        world.Key(DIK_W, false);
        return held;
    }
    glm::vec3 At() { return world.TransformOf("Player")->position; }
};
}

TEST_F(WorldGameEnd, TheTransitionLeadsIntoTheAmberAreaWhoseGateCarriesOnToTheSetPiecesWithoutEndingTheGame)
{
    Start({"World01_AmberEndWall"});
    ASSERT_EQ(GameEnds(), 1) << "only the final room's";
    EXPECT_GT(world.TransformOf("GameEnd")->position.x, 1000.0f);

    // Along the walkway behind the ring doors into the transition, which carries the player to the amber area.
    PutPlayer({145, 235, 700}, {0, 0, 1});
    ASSERT_TRUE(world.SettleOnGround());
    ASSERT_TRUE(WalkUntil([&] { return player->state == PlayerBehavior::Frozen; }, 3 * 60));
    ASSERT_TRUE(WalkUntil([&] { return player->state == PlayerBehavior::Playing && At().x > 550.0f; }, 10 * 60));
    EXPECT_NEAR(At().x, 600.0f, 2.0f);
    EXPECT_NEAR(At().z, 250.0f, 2.0f);

    // Straight on along +x to the gate at the walkway's end: it waits out the cooldown, then carries on.
    ASSERT_TRUE(WalkUntil([&] { return At().x < 0.0f && player->state == PlayerBehavior::Playing; }, 20 * 60))
        << "stands at x " << At().x;
    EXPECT_NEAR(At().x, -800.0f, 2.0f);
    EXPECT_NEAR(At().z, -530.0f, 2.0f);
    EXPECT_EQ(player->respawnDirection, glm::vec3(0, 0, 1)) << "looking north, over the set pieces' south floor";
    EXPECT_FALSE(world.Find("GameEnd")->Get<GameEndBehavior>()->active);
}

TEST_F(WorldGameEnd, InTheFinalRoomsHallWalkingIntoTheGameEndEndsTheGameAndReturnsToTheMenu)
{
    Start({"World01_FinalEndWall"});
    auto* ending = world.Find("GameEnd")->Get<GameEndBehavior>();
    ASSERT_NE(ending, nullptr);
    // The picture needs a GL context to initialise; the ending only drives its alpha.
    auto* thanks = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
    world.Find("Thanks4Playing")->AddComponent("RenderableHUD", thanks);
    thanks->alpha = 0.0f;
    auto* menu = new LevelInfo;
    menu->name = "lvl_MainMenu";
    world.objects.levels->AddLevel(menu);

    // On the summit, past the wardrobe door's place, walking along +z into the hall's end.
    PutPlayer({1360, 1541, 272}, {0, 0, 1});
    ASSERT_TRUE(world.SettleOnGround());
    ASSERT_TRUE(WalkUntil([&] { return player->state == PlayerBehavior::Frozen; }, 5 * 60)) << "at z " << At().z;
    EXPECT_GT(At().z, 280.0f);

    world.Frames(7 * 60 + 4);
    EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(1.0f));
    EXPECT_EQ(thanks->alpha, 1.0f);
    ASSERT_TRUE(ending->active);
    world.Key(DIK_SPACE, true);
    world.Frame();
    ASSERT_NE(world.objects.levels->GetNextLevel(), nullptr);
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
}
