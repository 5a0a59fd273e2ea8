#include "puzzles/PuzzleColumnsBehavior.h"

#include "puzzles/ColumnWorld.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

std::string RingXml(int id)
{
    std::string children;
    for (int i = 0; i < 20; ++i)
        children += ColumnXml("ColumnS", {i * 30.0f, 0, id * 100.0f}, PlusY, 10, 10, 0, "<PuzzleSpecialColumnBehavior/>");
    return "<GameObject name=\"Ring" + std::to_string(id) + "\"><NeedSpace bool=\"0\"/><Transform/><PuzzleColumnsBehavior><PuzzleID int=\"" +
           std::to_string(id) + "\"/></PuzzleColumnsBehavior>" + children + "</GameObject>";
}
}

TEST(PuzzleColumns, StepsCloseCellsOpposingBarsAreRefusedAndAnEndedPuzzleLeavesOnlyItself)
{
    ColumnWorld level;
    level.Load(RingXml(3));
    auto* ring = level.Object("Ring3")->Get<PuzzleColumnsBehavior>();
    ASSERT_EQ(ring->ringColumns.size(), 20u);
    level.Step(1);
    EXPECT_EQ(ring->ownCells, PuzzleColumnsBehavior::Cells{});   // all reachable, all open
    EXPECT_FALSE(ring->solvedThisFrame);
    // Ring column 2 (bottom, x = 2) at step 3; its opposite (ring 12) may rise two steps only.
    for (int k = 0; k < 3; ++k)
        ring->ringColumns[2].puzzleSpecial->step = k + 1;
    EXPECT_TRUE(ring->CanExtend(12, 1));
    EXPECT_FALSE(ring->CanExtend(12, 2));
    ring->ringColumns[12].puzzleSpecial->step = 2;
    EXPECT_FALSE(ring->OnColumnGrow(ring->ringColumns[12].column));
    EXPECT_EQ(PuzzleColumnsBehavior::CellAt(5, 0), 24);
    EXPECT_EQ(PuzzleColumnsBehavior::CellAt(15, 4), 4);
    EXPECT_EQ(PuzzleColumnsBehavior::Registry().size(), 1u);
}
