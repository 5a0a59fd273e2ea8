// The world level's lights-out wall solved and its axe room in motion, drawn by the real renderer. With
// OSTREL_SHOTS_DIR set, the pictures are also written there as PNG files.
#include "graphics/PlayedWorldFixture.h"

#include "graphics/Screenshot.h"
#include "puzzles/AdjacentColumnsBehavior.h"
#include "puzzles/AxeColumnRoomBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION   // compiled once in this executable
#include "graphics/ShotPng.h"

namespace
{
class PuzzleRoomsScreenshot : public PlayedWorldFixture
{
protected:
    void LoadWorld()
    {
        level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
        ProcessAllTasks();
        ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
        SampleScene::LoadingScreen()->Hide();
        gm->fog.sunColor = glm::vec3(1.0f);
    }
    /// Saves the view as a DDS in the test's folder and, when asked for, as a PNG for the documents.
    void Keep(const std::string& name, const std::vector<glm::vec4>& picture)
    {
        ASSERT_TRUE(SaveScreenshot((folder / (name + ".dds")).string(), Width, Height));
        WriteShotPng(name, picture, Width, Height);
    }
    /// A shot as the shooting code makes it: the report, then the move the shot makes itself.
    void Shoot(AdjacentColumnsBehavior* grid, int cell)
    {
        ColumnBehavior* column = grid->gridColumns[cell].column;
        if (column->columnState == 0)
        {
            grid->gridColumns[cell].special->ReportRaisingShot();
            column->Grow(0.0f);
        }
        else
        {
            grid->gridColumns[cell].special->ReportLoweringShot();
            column->Shrink(0.0f);
        }
        Play(150);
    }
};
}

TEST_F(PuzzleRoomsScreenshot, TheSolvedLightsOutWallStandsOutOfItsWall)
{
    LoadWorld();
    auto* grid = factory->FindGameObjectByName("World01_LightsOut")->Get<AdjacentColumnsBehavior>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->gridColumns.size(), 9u);
    // In front of the wall, looking at the middle of the three by three grid.
    const glm::vec3 eye(175, 256, 318), wall(86, 248, 302);
    LookAt(eye, wall);
    Play(2);
    const std::vector<glm::vec4> flat = Picture();
    // The corners and the centre light every cell.
    for (int cell : {0, 2, 4, 6, 8})
        Shoot(grid, cell);
    for (const ColumnEntry& entry : grid->gridColumns)
        EXPECT_EQ(entry.column->columnState, 1);
    LookAt(eye, wall);
    Play(1);
    const std::vector<glm::vec4> solved = Picture();
    Keep("lights-out-solved", solved);
    EXPECT_GT(Difference(flat, solved, 0.2f, 0.2f, 0.8f, 0.8f), Width * Height * 0.02f)
        << "the risen grid fills the middle of the view";
}

TEST_F(PuzzleRoomsScreenshot, TheAxeRoomsColumnsMoveOnTheirOwn)
{
    LoadWorld();
    auto* room = factory->FindGameObjectByName("World01_AxeRoom")->Get<AxeColumnRoomBehavior>();
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->columns.empty());
    // Over the room's near edge, looking down across its floor of columns.
    const glm::vec3 eye(130, 270, 330), target(130, 232, 400);
    LookAt(eye, target);
    Play(30);
    const std::vector<glm::vec4> before = Picture();
    // Past the first raise at the sixtieth update, with the first wave under way.
    Play(150);
    LookAt(eye, target);
    Play(1);
    const std::vector<glm::vec4> moving = Picture();
    Keep("axe-room-moving", moving);
    int movingColumns = 0;
    for (const auto& [number, entry] : room->columns)
        movingColumns += entry.column->growing || entry.column->shrinking || entry.column->columnState == 1;
    EXPECT_GT(movingColumns, 0);
    EXPECT_GT(Difference(before, moving, 0.0f, 0.0f, 1.0f, 1.0f), Width * Height * 0.01f)
        << "the columns rose in view";
}
