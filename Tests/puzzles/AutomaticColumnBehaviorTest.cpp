/*
 * Checks a column that raises itself a set delay after a TriggerActivate event with its own type
 * and ID. The fixture loads one such column with ID 5 and a delay of 2.5 s, and Trigger stores the
 * event's parameters before sending it. The tests then count frames to pin the moment of the rise,
 * its happening once, and the end of the subscription.
 */
#include "puzzles/AutomaticColumnBehavior.h"

#include "core/Event.h"

#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

struct AutomaticColumnTest : ::testing::Test
{
    ColumnWorld level;
    ColumnBehavior* column = nullptr;
    AutomaticColumnTest()
    {
        level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0,
                             R"(<AutomaticColumnBehavior><ID int="5"/><Delay float="2.5"/></AutomaticColumnBehavior>)"));
        column = level.Column("ColumnS");
    }
    void Trigger(int type, int id)
    {
        EventParams params;
        params["EventType"].intValue = type;
        params["ID"].intValue = id;
        level.events->SetParams("TriggerActivate", params);
        level.events->Send("TriggerActivate");
    }
};
}

TEST_F(AutomaticColumnTest, ItRisesOnTheFrameItsDelayIsReachedAfterItsTrigger)
{
    Trigger(1, 5);   // another listener's type
    Trigger(0, 4);   // another ID
    // 200 frames are more than 3 s, so a delay wrongly started by either event would have run out.
    level.Step(200);
    EXPECT_EQ(column->columnState, 0);

    Trigger(0, 5);
    // 2.5 s of 1/60 s frames: the 150th frame's sum may fall a rounding short, so count as the behaviour does.
    float summed = 0;
    int frames = 0;
    while (summed < 2.5f)
    {
        summed += ColumnWorld::Dt;
        ++frames;
    }
    level.Step(frames - 1);
    EXPECT_EQ(column->columnState, 0) << "one frame early";
    level.Step(1);
    // The state already reads 1 on the frame the rise starts; the live tween shows that the move
    // is under way.
    EXPECT_EQ(column->columnState, 1);
    EXPECT_NE(column->scaleTween, nullptr);
}

TEST_F(AutomaticColumnTest, ItRisesOncePerLevel)
{
    Trigger(0, 5);
    level.Step(ColumnWorld::FramesFor(2.5f + 2.35f) + 2);
    // The column is lowered again first, so that a second rise would show as state 1.
    column->Shrink(0.0f);
    level.Step(ColumnWorld::FramesFor(2.35f) + 2);
    Trigger(0, 5);
    level.Step(ColumnWorld::FramesFor(2.5f) + 2);
    EXPECT_EQ(column->columnState, 0);
}

TEST_F(AutomaticColumnTest, ItsSubscriptionEndsWithTheColumn)
{
    // Compared with the count before, since the level may hold other handlers of this event.
    const int before = level.events->GetEvent("TriggerActivate").HandlerCount();
    level.world.factory->DestroyGameObject(column->owner);
    level.world.Frame();
    EXPECT_EQ(level.events->GetEvent("TriggerActivate").HandlerCount(), before - 1);
    Trigger(0, 5);   // no handler left pointing at the freed behaviour
}
