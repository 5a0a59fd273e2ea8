/*
 * Loads rings of twenty columns around a board of five by five cells and checks which cells the
 * risen columns close and when a puzzle counts as solved. The tests write each column's step
 * directly and then step a frame, because the cell maps are rebuilt during the update. Puzzle 3 is
 * judged by its own cells, while puzzles 0, 1 and 2 join theirs with a partner's, whose map may
 * still be that of the frame before.
 */
#include "puzzles/PuzzleColumnsBehavior.h"

#include "puzzles/ColumnWorld.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

// The twenty children are four sides of five: 0 to 4 rise from the bottom, 5 to 9 come in from the
// right, 10 to 14 from the top and 15 to 19 from the left. The index runs round the board, so the
// top counts from right to left and the left side from top to bottom.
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
    // Three cells taken from the bottom leave two of five: ring 12 at step 1 may go to 2, since 3
    // + 2 = 5, but at step 2 it may not go to 3.
    EXPECT_TRUE(ring->CanExtend(12, 1));
    EXPECT_FALSE(ring->CanExtend(12, 2));
    ring->ringColumns[12].puzzleSpecial->step = 2;
    EXPECT_FALSE(ring->OnColumnGrow(ring->ringColumns[12].column));
    // Ring 5 starts in the bottom right corner, 4 * 5 + 4 = 24. Ring 15 runs along the top row, so
    // its fifth cell is 4.
    EXPECT_EQ(PuzzleColumnsBehavior::CellAt(5, 0), 24);
    EXPECT_EQ(PuzzleColumnsBehavior::CellAt(15, 4), 4);
    EXPECT_EQ(PuzzleColumnsBehavior::Registry().size(), 1u);
}

namespace
{
using Steps = std::vector<std::pair<int, int>>;   // (ring index, step)

PuzzleColumnsBehavior::Cells CellsOf(const char* rows)
{
    PuzzleColumnsBehavior::Cells cells{};
    for (int c = 0; c < PuzzleColumnsBehavior::CellCount; ++c)
        cells[c] = rows[c] == '1';
    return cells;
}

std::string Rows(const PuzzleColumnsBehavior::Cells& cells)
{
    std::string rows;
    for (bool closed : cells)
        rows += closed ? '1' : '0';
    return rows;
}

// Writes the steps straight into the columns, without growing them or asking CanExtend, and zeroes
// the whole ring first so nothing stays from an earlier set.
void SetSteps(PuzzleColumnsBehavior* ring, const Steps& steps)
{
    for (const ColumnEntry& entry : ring->ringColumns)
        entry.puzzleSpecial->step = 0;
    for (const auto& [index, step] : steps)
        ring->ringColumns[index].puzzleSpecial->step = step;
}

// Each puzzle's own share: together the three shares close each partnered pattern.
const Steps Solution3 = {{2, 2}, {4, 1}, {7, 1}, {10, 1}, {12, 2}, {16, 1}, {18, 1}};
// Share0 with Share1 makes pattern 1, Share0 with Share2 makes pattern 0, and Share1 with Share2
// makes pattern 2.
const Steps Share0 = {{4, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}};
const Steps Share1 = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 1}};
const Steps Share2 = {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}};

/// The factory initialises a limited number of objects a frame: enough frames for every ring and column.
void InitAll(ColumnWorld& level)
{
    for (int i = 0; i < 10; ++i)
        level.world.Frame();
}

struct CellsCase
{
    const char* name;
    Steps steps;
    const char* closed;   // rows of five from the top, 1 = closed
};
}

class RingCells : public ::testing::TestWithParam<CellsCase>
{
};

TEST_P(RingCells, RisenColumnsCloseTheCellsTheyCoverAndTheCellsNoLineCanReach)
{
    ColumnWorld level;
    level.Load(RingXml(3));
    auto* ring = level.Object("Ring3")->Get<PuzzleColumnsBehavior>();
    SetSteps(ring, GetParam().steps);
    level.Step(1);
    EXPECT_EQ(Rows(ring->ownCells), GetParam().closed);
    // Ties the flag to the map: the Solved row must raise it and the other four must not.
    EXPECT_EQ(ring->solvedThisFrame, ring->ownCells == PuzzleColumnsBehavior::Pattern(3));
}

// The pinwheel's bars cover twelve cells, ring 16 at step 3 taking 5, 6 and 7. Cell 12 is under
// none of them but is shut in by them, so thirteen are closed.
INSTANTIATE_TEST_SUITE_P(
    Puzzle3, RingCells,
    ::testing::Values(
        CellsCase{"None", {}, "0000000000000000000000000"},
        CellsCase{"OneBarTwoUp", {{2, 2}}, "0000000000000000010000100"},
        // Side 1 position 0 fully up covers the bottom row.
        CellsCase{"BottomRowFromTheRight", {{5, 5}}, "0000000000000000000011111"},
        // Four bars of three turn round the middle cell: it is closed though no bar covers it.
        CellsCase{"PinwheelEnclosesTheMiddle", {{16, 3}, {11, 3}, {6, 3}, {1, 3}}, "0001011110011100111101000"},
        CellsCase{"Solved", Solution3, "0010110100000011010000101"}),
    [](const ::testing::TestParamInfo<CellsCase>& info) { return std::string(info.param.name); });

TEST(PuzzleColumns, ThePatternsAreTheStoredOnes)
{
    EXPECT_EQ(Rows(PuzzleColumnsBehavior::Pattern(0)), "1111110001100011000110001");
    EXPECT_EQ(Rows(PuzzleColumnsBehavior::Pattern(1)), "1111110000100001010011111");
    EXPECT_EQ(Rows(PuzzleColumnsBehavior::Pattern(2)), "0000100001000010010111111");
    EXPECT_EQ(Rows(PuzzleColumnsBehavior::Pattern(3)), "0010110100000011010000101");
    // Asking for a number past the last stored pattern gives an empty board.
    EXPECT_EQ(PuzzleColumnsBehavior::Pattern(4), PuzzleColumnsBehavior::Cells{});
}

TEST(PuzzleColumns, PartneredPuzzlesAreJudgedWithTheOneNumberedBelowAndOnlyWithThreeRegistered)
{
    ColumnWorld level;
    level.Load(RingXml(0) + RingXml(1));
    InitAll(level);
    auto* ring0 = level.Object("Ring0")->Get<PuzzleColumnsBehavior>();
    auto* ring1 = level.Object("Ring1")->Get<PuzzleColumnsBehavior>();
    SetSteps(ring0, Share0);
    SetSteps(ring1, Share1);
    level.Step(1);
    EXPECT_EQ(ring1->ownCells, PuzzleColumnsBehavior::Cells{}) << "two puzzles never rebuild their maps";
    EXPECT_FALSE(ring1->solvedThisFrame);

    // Ring 2 has no steps yet, but it brings the count to three, so the maps are rebuilt. Puzzle 1
    // is joined with 0, 2 with 1, and 0 wraps round to 2.
    level.Load(RingXml(2));
    InitAll(level);
    auto* ring2 = level.Object("Ring2")->Get<PuzzleColumnsBehavior>();
    level.Step(1);
    EXPECT_EQ(Rows(ring0->ownCells), "1111110000100001000010001");
    EXPECT_TRUE(ring1->solvedThisFrame) << "own cells of 1 with those of 0 make pattern 1";
    EXPECT_FALSE(ring0->solvedThisFrame) << "puzzle 0 pairs with puzzle 2, still empty";
    EXPECT_FALSE(ring2->solvedThisFrame);

    SetSteps(ring2, Share2);
    level.Step(1);
    EXPECT_FALSE(ring0->solvedThisFrame) << "puzzle 0 runs first and sees puzzle 2's map of the frame before";
    level.Step(1);
    EXPECT_TRUE(ring0->solvedThisFrame);
    EXPECT_TRUE(ring1->solvedThisFrame);
    EXPECT_TRUE(ring2->solvedThisFrame);
    EXPECT_EQ(ring0->comparedCells, CellsOf("1111110001100011000110001"));

    // Puzzle 2 ends: the two that stay keep their places, and with fewer than three keep their last maps.
    level.world.factory->DestroyGameObject(level.Object("Ring2"));
    // Reading ring2 here relies on DestroyGameObject leaving the object in place until the Frame
    // below; after that Frame the pointer must not be used.
    for (const ColumnEntry& entry : ring2->ringColumns)
        level.world.factory->DestroyGameObject(entry.object);
    level.world.Frame();
    ASSERT_EQ(PuzzleColumnsBehavior::Registry().size(), 2u);
    EXPECT_EQ(PuzzleColumnsBehavior::Registry()[0], ring0);
    EXPECT_EQ(PuzzleColumnsBehavior::Registry()[1], ring1);
    level.Step(1);
    EXPECT_TRUE(ring1->solvedThisFrame);
}
