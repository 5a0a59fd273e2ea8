/*
 * Runs small levels with a floor, a player and trigger boxes frame by frame and checks which
 * "TriggerActivate" events reach a listener. The fixture registers its log once the level is
 * loaded and clears it after the player has settled on the ground, so a test counts just the sends
 * of its own frames. The last test needs no player: it reads a trigger's numbers from a level,
 * saves the level and looks at the order in the written text.
 */
#include "player/PlayerWorld.h"

#include "core/EventHandler.h"
#include "core/KeyCodes.h"
#include "flow/TriggerBehavior.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

using namespace PlayerLevels;

namespace
{
/// Every "TriggerActivate" heard, as (ID, EventType) in order.
struct TriggerLog
{
    // Repeats are kept, so the size is the number of sends.
    std::vector<std::pair<int, int>> heard;
    void OnEvent(const std::string&, EventParams& params)
    {
        heard.emplace_back(params["ID"].intValue, params["EventType"].intValue);
    }
};

// Without collision the object gets only a Transform and the behaviour, so nothing can touch it.
std::string Trigger(const std::string& name, float x, int id, int eventType, bool withCollision = true)
{
    const std::string numbers = "<TriggerBehavior><EventType int=\"" + std::to_string(eventType) + "\"/><ID int=\"" +
                                std::to_string(id) + "\"/></TriggerBehavior>";
    if (!withCollision)
        return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + std::to_string(x) +
               "\" Y=\"5\" Z=\"0\"/></Transform>" + numbers + "</GameObject>\n";
    return Box(name, x, 5, 0, 3, 5, 10, numbers, false);
}

class Triggers : public ::testing::Test
{
protected:
    void Load(const std::string& extra)
    {
        world.Load(Floor() + Player(0, 5, 0) + extra);
        world.events->Register("TriggerActivate", new EventHandlerType<TriggerLog>(&log, &TriggerLog::OnEvent));
        player = world.StartPlaying();
        ASSERT_TRUE(world.SettleOnGround());
        // A trigger around the start position may already have fired while the player settled.
        log.heard.clear();
    }
    PlayerWorld world;
    TriggerLog log;
    PlayerBehavior* player = nullptr;
};
}

TEST_F(Triggers, APlayerInsideSendsEveryFrameWithTheTriggersNumbersAndStopsAfterLeaving)
{
    Load(Trigger("Trigger", 0, 7, 6));
    world.Frames(60);
    ASSERT_EQ(log.heard.size(), 60u);
    for (const auto& numbers : log.heard)
        EXPECT_EQ(numbers, std::make_pair(7, 6));

    // Walking off along +x: the sends stop and stay stopped.
    world.Key(DIK_W, true);
    // The cap of 240 frames ends the loop even if the player never gets to x = 30.
    int frames = 0;
    while (world.TransformOf("Player")->position.x < 30.0f && frames++ < 240)
        world.Frame();
    world.Key(DIK_W, false);
    // Drops the sends made while the player was still walking out of the volume.
    log.heard.clear();
    world.Frames(30);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(Triggers, OnlyThePlayerFiresATriggerAndATriggerWithoutVolumeNeverFires)
{
    // The column stands inside the far trigger while the player stays near x = 0, where the
    // trigger without a volume is.
    Load(Trigger("Trigger", 60, 1, 0) + Box("ColumnS", 60, 5, 0, 1, 1, 1) + Trigger("NoVolume", 0, 2, 0, false));
    world.Frames(30);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(Triggers, TwoTriggersTouchedInOneFrameSendTheirOwnNumbersAndUnheardTypesAreStillSent)
{
    Load(Trigger("TriggerA", -2, 3, 9) + Trigger("TriggerB", 2, 4, 14));
    world.Frame();
    ASSERT_EQ(log.heard.size(), 2u);
    // Either trigger may send first, but the pairs must differ, so one trigger sending twice
    // fails.
    EXPECT_NE(log.heard[0], log.heard[1]);
    for (const auto& numbers : log.heard)
        EXPECT_TRUE(numbers == std::make_pair(3, 9) || numbers == std::make_pair(4, 14));
}

TEST(TriggerBehavior, ReadsItsNumbersInAnyOrderAndWritesIDFirst)
{
    PlayerWorld world;
    // Trigger() puts EventType before ID, so finding ID first in the saved text shows that the
    // writer sets the order itself.
    world.Load(Trigger("Trigger", 0, 12, 5));
    auto* trigger = static_cast<TriggerBehavior*>(world.Find("Trigger")->has("TriggerBehavior"));
    EXPECT_EQ(trigger->ID, 12);
    EXPECT_EQ(trigger->EventType, 5);

    ASSERT_TRUE(world.objects.factory->WriteLevel("saved.xml", true));
    std::ifstream in("saved.xml");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<TriggerBehavior>"), std::string::npos) << text;
    const auto id = text.find("<ID int=\"12\"/>"), type = text.find("<EventType int=\"5\"/>");
    ASSERT_NE(id, std::string::npos) << text;
    ASSERT_NE(type, std::string::npos) << text;
    EXPECT_LT(id, type);

    auto* fresh = static_cast<TriggerBehavior*>(world.objects.factory->CreateComponent("TriggerBehavior"));
    EXPECT_EQ(fresh->ID, -1) << "a trigger the level gives no numbers matches no listener";
    EXPECT_EQ(fresh->EventType, -1);
    // Created straight from the factory and attached to no object, so the test destroys it itself.
    fresh->Destroy();
}
