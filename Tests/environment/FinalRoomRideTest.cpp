// The shipped final room with the real player on the real managers at 1/60 s: landed where the final transition
// puts it, the player walks past the start line, waits for the bridges, walks onto the platform, rides it up to
// the summit and walks off over the last bridges, which then fade behind it.
#include "environment/HeartSphereBehavior.h"
#include "flow/GameEndBehavior.h"
#include "objects/LevelInfo.h"
#include "physics/CollisionCmp.h"
#include "puzzles/CircularDoorBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "player/PlayerWorld.h"

#include "core/KeyCodes.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "support/LevelTestFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace
{
/// The objects of a shipped level file (all of them, or the named top-level ones), without their sounds, which
/// need the loaders.
std::string ShippedObjects(const std::string& file, const std::set<std::string>& names = {})
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/" + file;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return "";
    std::string text;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        const char* name = object->Attribute("name");
        if (!names.empty() && (!name || !names.count(name)))
            continue;
        if (auto* sounds = object->FirstChildElement("AudioCmp"))
            object->DeleteChild(sounds);
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}

struct FinalRoomRide : ::testing::Test
{
    PlayerWorld world{true};
    HeartSphereBehavior* Sphere() { return world.Find("Heart_Sphere")->Get<HeartSphereBehavior>(); }
    glm::vec3 PlayerAt() { return world.TransformOf("Player")->position; }
    int FramesUntil(const std::function<bool()>& condition, int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            world.Frame();
            if (condition())
                return frame;
        }
        return -1;
    }
    /// Loads the room's shipped objects, lands the player where the final transition puts it and walks it over
    /// the bridges onto the platform's trigger; a fatal failure when it does not get there.
    void ReachThePlatform(PlayerBehavior*& player)
    {
        std::set<std::string> names{"Player", "PreLava", "ElevatorTrigger", "HideBridgeTrigger0", "HideBridgeTrigger1",
                                    "HideBridgeTrigger2", "Floor", "ColumnW", "World01_CircularDoor",
                                    "World01_FinalDoorWallW", "World01_FinalDoorWallE", "World01_FinalDoorLintel",
                                    "World01_FinalHallWallW", "World01_FinalHallWallE", "World01_WardrobeDoorFrame",
                                    "GameEnd", "Thanks4Playing", "World01_FinalEndWall"};
        for (int k = 1; k <= 4; ++k)
            names.insert({"L" + std::to_string(k), "R" + std::to_string(k)});
        const std::string fixed = ShippedObjects("lvl_World01.xml", names);
        const std::string moving = ShippedObjects("lvl_World01_Final.xml");
        ASSERT_FALSE(moving.empty());
        world.Load(fixed + moving);
        ASSERT_NE(world.Find("Heart_Sphere"), nullptr);
        player = world.StartPlaying();
        ASSERT_NE(player, nullptr);
        // Where the final transition puts the player, looking along +z.
        const glm::vec3 landing(1360.0f, 40.0f, -35.0f);
        world.TransformOf("Player")->position = landing;
        world.BodyOf("Player")->position = landing;
        world.CurrentCamera().SetPositionAndTarget(landing, landing + glm::vec3(0.0f, 0.0f, 1.0f));
        const bool settled = world.SettleOnGround();
        ASSERT_TRUE(settled);
        EXPECT_FALSE(Sphere()->elevatorStarted);

        ASSERT_TRUE(WalkTo(-29.0f, 2.0f));
        EXPECT_TRUE(Sphere()->elevatorStarted);
        ASSERT_GT(FramesUntil([&] { return Sphere()->entranceDone; }, 12 * 60), 0);
        EXPECT_TRUE(Sphere()->bridges[7]->Get<CollisionCmp>()->ResolveCollision);

        // Over the bridges onto the platform's middle, which holds the elevator trigger.
        ASSERT_TRUE(WalkTo(133.0f, 12.0f)) << "stopped at z " << PlayerAt().z << ", y " << PlayerAt().y;
        EXPECT_GT(PlayerAt().y, 35.0f) << "on the bridges, not in the pit";
        ASSERT_GT(FramesUntil([&] { return Sphere()->elevatorTriggered; }, 60), 0) << "at " << PlayerAt().z;
    }
    /// Walks along +z (the view's direction) until the player has passed z, at most the seconds.
    bool WalkTo(float z, float seconds)
    {
        world.Key(DIK_W, true);
        const int frames = FramesUntil([&] { return PlayerAt().z > z; }, int(seconds * 60));
        world.Key(DIK_W, false);
        world.Frames(20);
        return frames > 0;
    }
};
}

TEST_F(FinalRoomRide, ThePlayerRidesThePlatformUpAndWalksOntoTheSummit)
{
    PlayerBehavior* player = nullptr;
    ReachThePlatform(player);
    if (HasFatalFailure())
        return;
    ASSERT_GT(FramesUntil([&] { return Sphere()->riding; }, 5 * 60), 0);
    ASSERT_GT(FramesUntil([&] { return !Sphere()->riding; }, 21 * 60), 0);
    world.Frames(30);
    EXPECT_NEAR(PlayerAt().y, HeartSphereBehavior::RideHeight, 12.0f) << "the platform carried the player up";
    EXPECT_NE(world.Find("Lava"), nullptr);

    // The last bridges appear; over them onto the summit, where the way back fades.
    world.Frames(2 * 60);
    ASSERT_TRUE(WalkTo(216.0f, 8.0f)) << "stopped at z " << PlayerAt().z << ", y " << PlayerAt().y;
    EXPECT_GT(PlayerAt().y, 1530.0f);
    EXPECT_TRUE(Sphere()->outerBridgesHidden);
    world.Frames(3 * 60);
    EXPECT_FALSE(Sphere()->bridges[8]->Get<CollisionCmp>()->ResolveCollision);
    EXPECT_NEAR(PlayerAt().y, 1540.0f, 1.0f) << "standing on the summit";

    // The circular door's column rises (as the player's shot raises it), the door lights; shot, it opens.
    auto* door = world.Find("World01_CircularDoor")->Get<CircularDoorBehavior>();
    ASSERT_NE(door, nullptr);
    auto activate = [&](int id) {
        for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
            if (auto* column = object->Get<WardroveColumnBehavior>(); column && column->ID == id)
                column->Activate();
    };
    activate(7);
    ASSERT_GT(FramesUntil([&] { return door->state == CircularDoorState::Lit; }, 2 * 60), 0);
    door->shot = true;
    ASSERT_GT(FramesUntil([&] { return !world.Find("CircularDoor")->Get<CollisionCmp>()->ResolveCollision; }, 4 * 60), 0);
    for (int id : {1, 2, 3})
        activate(id);
    // The wardrobe door sinks a second after the fourth; walking on through both doors ends the game.
    world.Frames(4 * 60);
    auto* menu = new LevelInfo;
    menu->name = "lvl_MainMenu";
    world.objects.levels->AddLevel(menu);
    world.Key(DIK_W, true);
    const int walked = FramesUntil([&] { return player->state == PlayerBehavior::Frozen; }, 10 * 60);
    world.Key(DIK_W, false);
    ASSERT_GT(walked, 0) << "stopped at z " << PlayerAt().z << ", y " << PlayerAt().y;
    EXPECT_GT(PlayerAt().z, 280.0f) << "in the game end behind the wardrobe door";
    world.Frames(6 * 60);
    EXPECT_TRUE(Sphere()->shooting) << "the ending began six seconds after the fourth column";
    GameEndBehavior* ending = nullptr;   // the final room's, at the summit behind the wardrobe door
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (object->Name == "GameEnd" && object->Get<Transform>()->position.x > 1000.0f)
            ending = object->Get<GameEndBehavior>();
    ASSERT_NE(ending, nullptr);
    ASSERT_GT(FramesUntil([&] { return ending->active; }, 8 * 60), 0);
    world.Key(DIK_SPACE, true);
    world.Frame();
    world.Key(DIK_SPACE, false);
    ASSERT_NE(world.objects.levels->GetNextLevel(), nullptr);
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
}

TEST_F(FinalRoomRide, OnASlowMachineLongFramesStillCarryThePlayerUpAlive)
{
    // A software renderer on a busy machine draws some eight frames a second: the platform then rises metres in
    // one frame, past the middle of a player whom only the lift and the platform's push held.
    PlayerBehavior* player = nullptr;
    ReachThePlatform(player);
    if (HasFatalFailure())
        return;
    world.frameSeconds = 1.0f / 8.0f;
    bool died = false;
    const auto ridden = [&] {
        died = died || player->state == PlayerBehavior::Dead;
        return !Sphere()->riding && Sphere()->elevatorTriggered && PlayerAt().y > 100.0f;
    };
    ASSERT_GT(FramesUntil([&] { return Sphere()->riding; }, 5 * 8), 0);
    const int frames = FramesUntil(ridden, 25 * 8);
    EXPECT_FALSE(died) << "crushed on the way up at y " << PlayerAt().y;
    ASSERT_GT(frames, 0) << "the ride did not take the player up: at y " << PlayerAt().y;
    world.Frames(16);
    EXPECT_NEAR(PlayerAt().y, HeartSphereBehavior::RideHeight, 12.0f) << "standing on the platform at the top";
}

TEST(FinalRoomScene, TheMovingSetStreamsInWhereTheFinalTransitionLandsAndStaysForTheWholeRide)
{
    LevelTestFolder folder;
    std::ifstream shipped(std::string(OSTREL_GAME_DIR) + "/Assets/Levels/ListLevelRelatives.xml");
    folder.Write("ListLevelRelatives.xml",
                 std::string((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>()));
    SceneManager scenes;
    for (const glm::vec3& eye : {glm::vec3(1360, 50, -35), glm::vec3(1360, 50, 137), glm::vec3(1360, 1550, 137),
                                 glm::vec3(1360, 1550, 290)})
    {
        Scene* scene = scenes.FindSceneAt(eye);
        ASSERT_NE(scene, nullptr) << eye.y << " " << eye.z;
        EXPECT_EQ(scene->Name, "lvl_World01_Final.xml");
    }
    for (const glm::vec3& eye : {glm::vec3(150, 245, 250), glm::vec3(600, 246, 250), glm::vec3(0, 0, 0)})
    {
        Scene* scene = scenes.FindSceneAt(eye);
        EXPECT_TRUE(!scene || scene->Name != "lvl_World01_Final.xml") << "the start line is crossed only in the room";
    }
}
