#include "puzzles/AxeColumnRoomBehavior.h"

#include "core/KeyCodes.h"
#include "platform/InputSnapshot.h"
#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

/// One column of each group the choreography addresses (the room plays with the numbers it has).
const int RoomNumbers[] = {6, 12, 20, 22, 30, 100, 121, 140, 160, 172, 197, 200, 212, 215, 221, 240, 260, 297, 300};

std::string RoomXml()
{
    std::string children;
    float x = 0;
    for (int number : RoomNumbers)
    {
        std::string column = ColumnXml("ColumnS", {x, 0, 0}, PlusY, 10, 10, 0);
        column.replace(column.find("</ColumnBehavior>"), 0, "<ColumnNum int=\"" + std::to_string(number) + "\"/>");
        children += column;
        x += 30;
    }
    children += ColumnXml("ColumnS", {0, 0, 100}, PlusY, 10, 10, 0);   // no number: not the room's
    return "<GameObject name=\"Room\"><NeedSpace bool=\"0\"/><Transform/><AxeColumnRoomBehavior/>" + children +
           "</GameObject>";
}

struct AxeRoomTest : ::testing::Test
{
    ColumnWorld level;
    InputSnapshot snapshot;
    AxeColumnRoomBehavior* room = nullptr;

    AxeRoomTest()
    {
        level.input.reset();
        level.input = std::make_unique<InputManager>(false, &snapshot);
        level.input->Init();
        level.Load(RoomXml());
        room = level.Object("Room")->Get<AxeColumnRoomBehavior>();
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            level.input->Update(ColumnWorld::Dt);
            level.Step(1);
        }
    }
    ColumnBehavior* Column(int number) { return room->columns.at(number).column; }
    bool Moving(int number) { return Column(number)->growing || Column(number)->shrinking; }
    /// Frames until the timer, stepped as the room steps it, first exceeds the threshold.
    static int FramesUntilAbove(float timer, float threshold)
    {
        int frames = 0;
        while (!(timer > threshold))
        {
            timer += ColumnWorld::Dt;
            ++frames;
        }
        return frames;
    }
    void Send(const char* event, const char* key, int value)
    {
        EventParams params;
        params[key].intValue = value;
        level.events->SetParams(event, params);
        level.events->Send(event);
    }
    void Press(int key)
    {
        snapshot.SetKey(key, true);
        Step(1);
        snapshot.SetKey(key, false);
        Step(1);
    }
};
}

TEST_F(AxeRoomTest, InitTakesTheNumberedChildrenAndStartsInModeZero)
{
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->columns.size(), std::size(RoomNumbers));
    EXPECT_TRUE(level.Object("Room")->Children.empty());
    EXPECT_EQ(room->mode, 0);
    EXPECT_EQ(room->phase, 1);
    EXPECT_FLOAT_EQ(room->timer, 11.0f);
    Step(1);
    for (auto& [number, entry] : room->columns)
        EXPECT_TRUE(entry.column->Blocked) << number;
}

TEST_F(AxeRoomTest, TheFirstRaiseComesOnTheSixtiethUpdate)
{
    Step(59);
    EXPECT_FALSE(Moving(20));
    Step(1);
    for (int number : {20, 22, 30, 160, 172, 260})
        EXPECT_TRUE(Column(number)->growing) << number;
    EXPECT_FALSE(Moving(200));
}

TEST_F(AxeRoomTest, ModeZeroCyclesGrowWaveAndShrinkWaveOnItsPeriodAndGap)
{
    // The timer is stepped once before the first raise frame; the grow wave comes when it passes 14.
    const int toGrowWave = FramesUntilAbove(11.0f, 14.0f);
    Step(toGrowWave - 1);
    EXPECT_EQ(room->phase, 1);
    Step(1);
    EXPECT_EQ(room->phase, 0);
    EXPECT_NEAR(room->timer, 0.0f, ColumnWorld::Dt);
    // Each column starts after its own delay: at 8.4 s all but the last group stand still and up.
    Step(FramesUntilAbove(room->timer, 8.4f));
    for (int number : {6, 12, 100, 200, 212})
        EXPECT_TRUE(Column(number)->columnState == 1 && !Moving(number)) << number;
    EXPECT_TRUE(Column(215)->growing);
    // Above 8.5 s the stair 6..12 is sent down; above the period wave A goes down.
    const float timer = room->timer;
    Step(FramesUntilAbove(timer, 8.5f));
    EXPECT_TRUE(Column(6)->shrinking);
    EXPECT_FALSE(Column(200)->shrinking);
    Step(FramesUntilAbove(room->timer, room->period));
    EXPECT_EQ(room->phase, 1);
    for (int number : {100, 200, 212, 215})
        EXPECT_TRUE(Column(number)->shrinking) << number;
    // The next grow wave comes a gap later.
    Step(FramesUntilAbove(room->timer, room->period + room->gap));
    EXPECT_EQ(room->phase, 0);
}

TEST_F(AxeRoomTest, TheModesAdvanceOnlyInOrderOnTheirEvents)
{
    Step(2);
    Send("TriggerActivate", "EventType", 7);   // mode 2 needs mode 1 first
    EXPECT_EQ(room->mode, 0);
    Send("WardroveActivate", "ID", 293);
    EXPECT_EQ(room->mode, 0);
    Send("WardroveActivate", "ID", 294);
    EXPECT_EQ(room->mode, 1);
    EXPECT_FLOAT_EQ(room->period, 5.5f);
    EXPECT_FLOAT_EQ(room->gap, 5.5f);
    EXPECT_FLOAT_EQ(room->timer, 0.0f);
    EXPECT_EQ(room->phase, 1);   // kept
    for (int number : {100, 200, 212, 197, 297})
        EXPECT_TRUE(Column(number)->growing) << number;
    Send("WardroveActivate", "ID", 294);   // again in mode 1: nothing
    EXPECT_FLOAT_EQ(room->timer, 0.0f);
    Step(ColumnWorld::FramesFor(5.0f));
    Send("TriggerActivate", "EventType", 7);
    EXPECT_EQ(room->mode, 2);
    EXPECT_FLOAT_EQ(room->period, 7.0f);
    EXPECT_FLOAT_EQ(room->gap, 6.0f);
    EXPECT_FLOAT_EQ(room->timer, 10.0f);
    EXPECT_TRUE(Column(300)->growing);
    Send("WardroveActivate", "ID", 294);
    EXPECT_EQ(room->mode, 2);
}

TEST_F(AxeRoomTest, ModeOneLowersTheStairEveryPeriodAndNeverRaisesItAgain)
{
    Step(ColumnWorld::FramesFor(14.0f));   // the first grow wave has raised the stair
    Step(ColumnWorld::FramesFor(7.0f));
    ASSERT_EQ(Column(6)->columnState, 1);
    Send("WardroveActivate", "ID", 294);
    EXPECT_TRUE(Column(6)->shrinking);
    EXPECT_TRUE(Column(12)->shrinking);
    // Phase 1 ends a gap after the timer reset, phase 0 a period later; no step raises 6..12.
    Step(FramesUntilAbove(0.0f, 11.0f) + 1);
    EXPECT_EQ(room->phase, 0);
    Step(FramesUntilAbove(room->timer, 5.5f));
    EXPECT_EQ(room->phase, 1);
    Step(ColumnWorld::FramesFor(3.0f));
    EXPECT_EQ(Column(6)->columnState, 0);
    EXPECT_EQ(Column(12)->columnState, 0);
}

TEST_F(AxeRoomTest, ModeTwoDropsTheFloorAfterItsPeriodAndRaisesItAfterTheGap)
{
    Step(2);
    Send("WardroveActivate", "ID", 294);
    Send("TriggerActivate", "EventType", 7);
    ASSERT_EQ(room->mode, 2);
    Step(ColumnWorld::FramesFor(3.0f));   // the floor was raised by nothing yet: raise it by one cycle
    // Phase 1 now (kept from Init): ends when the timer passes 13.
    Step(FramesUntilAbove(room->timer, 13.0f));
    EXPECT_EQ(room->phase, 0);
    EXPECT_TRUE(Column(121)->growing);
    EXPECT_TRUE(Column(240)->growing);
    Step(ColumnWorld::FramesFor(3.0f + 2.35f));
    EXPECT_EQ(Column(121)->columnState, 1);
    EXPECT_EQ(Column(240)->columnState, 1);
    Step(FramesUntilAbove(room->timer, 7.0f));
    EXPECT_EQ(room->phase, 1);
    EXPECT_TRUE(Column(121)->shrinking);
    EXPECT_TRUE(Column(30)->shrinking);
}

TEST_F(AxeRoomTest, TheDebugJumpsOfKeysVAndCReachTheModes)
{
    Step(2);
    room->EnterMode1();         // key V
    EXPECT_EQ(room->mode, 1);
    room->EnterMode2Debug();    // key C
    EXPECT_EQ(room->mode, 2);
    EXPECT_FLOAT_EQ(room->period, 8.5f);
    EXPECT_FLOAT_EQ(room->gap, 5.5f);   // kept from mode 1
    EXPECT_TRUE(Column(300)->growing);
    EXPECT_TRUE(Column(6)->growing);
}
