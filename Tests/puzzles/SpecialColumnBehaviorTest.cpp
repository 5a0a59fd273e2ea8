/*
 * Shoots a special column and checks which shots it reports through the "SpecialColumnActivate"
 * event. A listener registered before the level loads records the events. A shot is a report
 * followed by the column's own move, and the tests compare the recorded list with the expected
 * one.
 */
#include "puzzles/SpecialColumnBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

/// Records each "SpecialColumnActivate" as (ID, State, Family).
struct ActivationLog
{
    std::vector<std::array<int, 3>> sent;
    void OnActivate(const std::string&, EventParams& params)
    {
        sent.push_back({params["ID"].intValue, params["State"].intValue, params["Family"].intValue});
    }
};

struct SpecialColumnTest : ::testing::Test
{
    ColumnWorld level;
    ActivationLog log;
    SpecialColumnBehavior* special = nullptr;
    ColumnBehavior* column = nullptr;
    EventHandler* handler = nullptr;

    // Unregistering belongs in the destructor body: log is destroyed before level, so the event
    // would otherwise keep a handler that points to a dead log.
    ~SpecialColumnTest() override { level.events->GetEvent("SpecialColumnActivate").Unregister(handler); }
    SpecialColumnTest()
    {
        handler = new EventHandlerType<ActivationLog>(&log, &ActivationLog::OnActivate);
        level.events->Register("SpecialColumnActivate", handler);
        level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0,
                             R"(<SpecialColumnBehavior><ID int="42"/></SpecialColumnBehavior>)"));
        column = level.Column("ColumnS");
        special = static_cast<SpecialColumnBehavior*>(column->owner->has("SpecialColumnBehavior"));
    }
    /// A shot as the shooting code makes it: the report first, then the move in any case.
    void Shoot(bool raising)
    {
        if (raising)
        {
            // The report comes before the move because it goes by the column's present state,
            // which the move changes.
            special->ReportRaisingShot();
            column->Grow(0.0f);
        }
        else
        {
            special->ReportLoweringShot();
            column->Shrink(0.0f);
        }
        level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    }
};
}

TEST_F(SpecialColumnTest, OnlyTheFirstShotOfEachDirectionIsReported)
{
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->column, column);
    EXPECT_EQ(column->specialColumn, special);
    Shoot(true);
    Shoot(false);
    Shoot(true);
    using Sent = std::vector<std::array<int, 3>>;
    // State is 0 for the raising shot and 1 for the lowering one, as the column stood before the
    // move. The third shot repeats a direction and adds nothing.
    EXPECT_EQ(log.sent, (Sent{{42, 0, 0}, {42, 1, 0}}));
}

TEST_F(SpecialColumnTest, WithReportEveryShotEachShotThatTurnsTheColumnIsReported)
{
    special->reportEveryShot = true;
    special->Family = 3;
    Shoot(true);
    Shoot(true);   // already up and not sinking: nothing to report
    Shoot(false);
    Shoot(true);
    using Sent = std::vector<std::array<int, 3>>;
    EXPECT_EQ(log.sent, (Sent{{42, 0, 3}, {42, 1, 3}, {42, 0, 3}}));
}

TEST_F(SpecialColumnTest, ARaisingShotDuringALoweringIsReported)
{
    // Setting the state by hand skips the raise, so the lowering is the first report and the
    // raising shot, ten frames into a 2.35 s move, is the second.
    column->columnState = 1;
    special->ReportLoweringShot();
    column->Shrink(0.0f);
    level.Step(10);
    ASSERT_TRUE(column->shrinking);
    EXPECT_TRUE(special->ReportRaisingShot());
    EXPECT_EQ(log.sent.size(), 2u);
}
