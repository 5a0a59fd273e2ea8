/*
 * Checks a lights-out puzzle in which shooting a column flips it, its direct neighbours and, where
 * a full second set exists, the matching mirrors. The tests build grids as XML, load them into a
 * ColumnWorld and read back the set of raised cells. A shot has two halves: the special column's
 * report, which makes the grid flip the neighbours, and the shot column's own Grow or Shrink.
 * Several tests send just the report, so the reported column itself stays down there.
 */
#include "puzzles/AdjacentColumnsBehavior.h"

#include "puzzles/ColumnWorld.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace ColumnRotations;

/// A 3 by 3 grid in the plane x = 0 facing -x, and optionally its nine Blocked mirrors at x = 100.
std::string GridXml(const std::string& name, float z0, bool mirrors, int extraColumns = 0)
{
    std::string children;
    for (int zi = 0; zi < 3; ++zi)
        for (int yi = 2; yi >= 0; --yi)   // written out of order: the grid sorts them
            children += ColumnXml("ColumnS", {0, yi * 20.0f, z0 + zi * 20.0f}, MinusX, 10, 10, 0);
    for (int i = 0; i < extraColumns; ++i)
        children += ColumnXml("ColumnS", {0, 0, z0 + 60.0f + i * 20.0f}, MinusX, 10, 10, 0);
    if (mirrors)
        for (int zi = 0; zi < 3; ++zi)
            for (int yi = 0; yi < 3; ++yi)
                children += ColumnXml("ColumnS", {100, yi * 20.0f, z0 + zi * 20.0f}, MinusX, 10, 10, 0, "", true);
    // The closing tag has to stay the last text of the result: AShortMirrorSetIsLeftAlone counts
    // back its length to slip in one more child.
    return "<GameObject name=\"" + name +
           "\"><NeedSpace bool=\"0\"/><Transform/><AdjacentColumnsBehavior><SortByYZ bool=\"1\"/></AdjacentColumnsBehavior>" +
           children + "</GameObject>";
}

struct LightsOutTest : ::testing::Test
{
    ColumnWorld level;
    // At 1/60 s a frame the move takes about 141 frames, so 150 leaves a few to spare.
    static constexpr int MoveFrames = 150;   // one 2.35 s move and its completing frame

    AdjacentColumnsBehavior* Grid(const std::string& name)
    {
        GameObject* object = level.Object(name);
        return object ? object->Get<AdjacentColumnsBehavior>() : nullptr;
    }
    /// A shot as the shooting code makes it: the report, then the move the shot makes itself.
    void Shoot(AdjacentColumnsBehavior* grid, int cell)
    {
        ColumnBehavior* column = grid->gridColumns[cell].column;
        SpecialColumnBehavior* special = grid->gridColumns[cell].special;
        // The column's present state picks the direction, so a second shot at the same cell is a
        // lowering one. The closing step lets the moves finish before the next shot reads the
        // state.
        if (column->columnState == 0)
        {
            special->ReportRaisingShot();
            column->Grow(0.0f);
        }
        else
        {
            special->ReportLoweringShot();
            column->Shrink(0.0f);
        }
        level.Step(MoveFrames);
    }
    static std::set<int> RaisedCells(const std::vector<ColumnEntry>& columns)
    {
        // Results are indices into the given vector, so grid and mirrors can be compared with the
        // same expected set once both are sorted.
        std::set<int> raised;
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].column->columnState == 1)
                raised.insert(static_cast<int>(c));
        return raised;
    }
};
}

TEST_F(LightsOutTest, InitSortsByZThenYAndNumbersTheCells)
{
    level.Load(GridXml("Grid", 0, true));
    AdjacentColumnsBehavior* grid = Grid("Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->gridColumns.size(), 9u);
    ASSERT_EQ(grid->mirrorColumns.size(), 9u);
    EXPECT_EQ(grid->gridSize, 3);
    // Init takes the columns out of the grid object: its child list is empty afterwards and the
    // columns have no parent.
    EXPECT_TRUE(level.Object("Grid")->Children.empty());
    for (int c = 0; c < 9; ++c)
    {
        const glm::vec3 position = ColumnWorld::TransformOf(grid->gridColumns[c].column)->position;
        // Cell 5, for example, must stand at y 40 and z 20, and carry the ID 5005.
        EXPECT_EQ(position, glm::vec3(0, (c % 3) * 20.0f, (c / 3) * 20.0f)) << c;
        EXPECT_EQ(grid->gridColumns[c].special->ID, 5000 + c);
        EXPECT_EQ(grid->gridColumns[c].special->Family, grid->family);
        EXPECT_EQ(grid->gridColumns[c].object->Parent, nullptr);
    }
}

TEST_F(LightsOutTest, AShotTogglesTheShotColumnItsNeighboursAndTheirMirrors)
{
    struct Case { int shot; std::set<int> raised; };
    // Cells 2 and 3 follow each other in number but lie at opposite ends of two rows, so a shot at
    // 2 flips 1 and 5 and leaves 3 alone.
    const Case cases[] = {{0, {0, 1, 3}}, {4, {1, 3, 4, 5, 7}}, {2, {1, 2, 5}}, {8, {5, 7, 8}}, {7, {4, 6, 7, 8}}};
    for (const Case& c : cases)
    {
        // Raised columns stay up, so each case needs a world of its own; the shot is written out
        // here because Shoot steps the fixture's level.
        ColumnWorld fresh;
        fresh.Load(GridXml("Grid", 0, true));
        auto* grid = fresh.Object("Grid")->Get<AdjacentColumnsBehavior>();
        fresh.Step(1);
        ColumnBehavior* column = grid->gridColumns[c.shot].column;
        grid->gridColumns[c.shot].special->ReportRaisingShot();
        column->Grow(0.0f);
        fresh.Step(MoveFrames);
        EXPECT_EQ(RaisedCells(grid->gridColumns), c.raised) << "shot " << c.shot;
        EXPECT_EQ(RaisedCells(grid->mirrorColumns), c.raised) << "shot " << c.shot;
    }
}

TEST_F(LightsOutTest, CornersAndCentreSolveTheGridAndEveryLaterShotIsReportedToo)
{
    level.Load(GridXml("Grid", 0, false));
    AdjacentColumnsBehavior* grid = Grid("Grid");
    level.Step(1);
    // Each edge cell is flipped three times and ends up: cell 1 rises with shot 0, falls with 2
    // and rises with 4. Corners and centre are flipped once, by their own shot.
    for (int cell : {0, 2, 4, 6, 8})
        Shoot(grid, cell);
    EXPECT_EQ(RaisedCells(grid->gridColumns), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    Shoot(grid, 4);   // a second shot on the centre is still reported and lowers the cross
    EXPECT_EQ(RaisedCells(grid->gridColumns), (std::set<int>{0, 2, 6, 8}));
}

TEST_F(LightsOutTest, ARisingNeighbourIsSentBackDown)
{
    level.Load(GridXml("Grid", 0, false));
    AdjacentColumnsBehavior* grid = Grid("Grid");
    level.Step(1);
    // Without Grow the reported cells 0 and 2 stay down, so cell 1 is moved by the two reports
    // alone: up, then back after 20 frames. That leaves 3 and 5 raised.
    grid->gridColumns[0].special->ReportRaisingShot();   // flips 1 and 3
    level.Step(20);
    ASSERT_TRUE(grid->gridColumns[1].column->growing);
    grid->gridColumns[2].special->ReportRaisingShot();   // flips 1 (rising) and 5
    level.Step(1);
    EXPECT_TRUE(grid->gridColumns[1].column->shrinking);
    level.Step(MoveFrames);
    EXPECT_EQ(RaisedCells(grid->gridColumns), (std::set<int>{3, 5}));
}

TEST_F(LightsOutTest, TenColumnsMakeAGridOfThreeWhoseTenthCellHasOneNeighbour)
{
    level.Load(GridXml("Grid", 0, false, 1));
    AdjacentColumnsBehavior* grid = Grid("Grid");
    EXPECT_EQ(grid->gridSize, 3);
    // Cell 9 starts a fourth row at y 0: 6 lies one row back, 8 belongs to the row before, and
    // there is no 10 or 12.
    EXPECT_EQ(grid->GetNeighbours(9), (std::vector<int>{6}));
    EXPECT_EQ(grid->GetNeighbours(4), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(grid->GetNeighbours(2), (std::vector<int>{1, 5}));
}

TEST_F(LightsOutTest, TwoGridsAndOtherSpecialColumnsNeverReactToEachOther)
{
    level.Load(GridXml("GridA", 0, false) + GridXml("GridB", 200, true, 0) +
               ColumnXml("ColumnS", {500, 0, 0}, PlusY, 10, 10, 0, R"(<SpecialColumnBehavior><ID int="4"/></SpecialColumnBehavior>)"));
    AdjacentColumnsBehavior* a = Grid("GridA");
    AdjacentColumnsBehavior* b = Grid("GridB");
    EXPECT_EQ(b->family, a->family + 1);
    level.Step(1);
    // A lone special column of family 0 with an ID outside every grid's cells.
    auto* lone = level.world.factory->FindGameObjectByName("ColumnS");
    (void)lone;
    EventParams params;
    // Grid cells are numbered from 5000, so a raw ID of 4 does not address cell 4 of grid A even
    // with A's own family.
    params["ID"].intValue = 4;
    params["Family"].intValue = a->family;
    level.events->SetParams("SpecialColumnActivate", params);
    level.events->Send("SpecialColumnActivate");
    b->gridColumns[4].special->ReportRaisingShot();
    level.Step(MoveFrames);
    EXPECT_TRUE(RaisedCells(a->gridColumns).empty());
    EXPECT_EQ(RaisedCells(b->gridColumns), (std::set<int>{1, 3, 5, 7}));
    // The mirrors include cell 4 although the grid does not: nobody shoots a mirror, so the report
    // has to move the shot cell's mirror too.
    EXPECT_EQ(RaisedCells(b->mirrorColumns), (std::set<int>{1, 3, 4, 5, 7}));
}

TEST_F(LightsOutTest, AShortMirrorSetIsLeftAlone)
{
    std::string xml = GridXml("Grid", 0, false);
    xml.insert(xml.size() - std::string("</GameObject>").size(),
               ColumnXml("ColumnS", {100, 0, 0}, MinusX, 10, 10, 0, "", true));
    level.Load(xml);
    AdjacentColumnsBehavior* grid = Grid("Grid");
    ASSERT_EQ(grid->mirrorColumns.size(), 1u);
    level.Step(1);
    grid->gridColumns[0].special->ReportRaisingShot();
    level.Step(MoveFrames);
    // The lone mirror stands opposite the reported cell 0 and would rise in a full set of nine;
    // here the neighbours flip and it stays still.
    EXPECT_EQ(RaisedCells(grid->gridColumns), (std::set<int>{1, 3}));
    EXPECT_TRUE(RaisedCells(grid->mirrorColumns).empty());
}
