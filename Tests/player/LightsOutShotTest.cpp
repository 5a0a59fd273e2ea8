// A real click on a lights-out grid column: the player's shot reports the column, and the grid flips its
// neighbours, on the real managers at 1/60 s.

#include "ShootingWorld.h"

#include "particles/ParticleSystemManager.h"
#include "puzzles/AdjacentColumnsBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace
{
constexpr float GridX = 200.0f;
/// A raised column of this size stands 60 units nearer the player.
constexpr float RaisedX = GridX - 60.0f;

/// A grid column at (GridX, y, z) facing the player (-x), with a box the view ray can meet.
std::string GridColumn(float y, float z)
{
    std::ostringstream text;
    text << "<GameObject name=\"ColumnS\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" << GridX << "\" Y=\"" << y
         << "\" Z=\"" << z << "\"/><Rot X=\"0\" Y=\"0\" Z=\"0.707107\" W=\"0.707107\"/><Sca X=\"10\" Y=\"1\" Z=\"10\"/>"
         << "</Transform><RenderableColumn><VertShader string=\"Column.vert\"/><FragShader string=\"Column.frag\"/>"
         << "</RenderableColumn><ColumnBehavior><columnState int=\"0\"/><Blocked bool=\"0\"/></ColumnBehavior>"
         << "<CollisionCmp><ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"1\" Y=\"1\" Z=\"1\"/></OBB>"
         << "</CollisionCmp></GameObject>";
    return text.str();
}

/// A 3 by 3 grid at heights 0, 20, 40 and sideways -20, 0, 20.
std::string Grid()
{
    std::string children;
    for (int zi = 0; zi < 3; ++zi)
        for (int yi = 0; yi < 3; ++yi)
            children += GridColumn(yi * 20.0f, (zi - 1) * 20.0f);
    return "<GameObject name=\"Grid\"><NeedSpace bool=\"0\"/><Transform/><AdjacentColumnsBehavior><SortByYZ "
           "bool=\"1\"/></AdjacentColumnsBehavior>" + children + "</GameObject>\n";
}

std::set<int> MovingUp(const AdjacentColumnsBehavior& grid)
{
    std::set<int> cells;
    for (size_t cell = 0; cell < grid.gridColumns.size(); ++cell)
        if (grid.gridColumns[cell].column->columnState == 1)
            cells.insert(static_cast<int>(cell));
    return cells;
}
}

TEST(LightsOutShot, AClickOnTheMiddleColumnRaisesItAndFlipsItsFourNeighbours)
{
    ShootingWorld world;
    ParticleSystemManager particles;
    world.Start(Grid());
    auto* grid = world.Find("Grid")->Get<AdjacentColumnsBehavior>();
    ASSERT_EQ(grid->gridColumns.size(), 9u);
    world.Frame();   // the grid marks its columns to report every shot
    // Cell 4 of the grid sorted by z, then y: the middle one, at (GridX, 20, 0).
    GameObject* middle = grid->gridColumns[4].object;
    ASSERT_EQ(middle->Get<Transform>()->position, glm::vec3(GridX, 20.0f, 0.0f));
    ASSERT_NE(grid->gridColumns[4].special, nullptr);

    world.Aim(glm::vec3(GridX, 20.0f, 0.0f));
    world.Click(0);
    EXPECT_TRUE(grid->gridColumns[4].special->firstGrowReported);
    EXPECT_EQ(MovingUp(*grid), (std::set<int>{1, 3, 4, 5, 7}));

    // Once the moves have run, a second click on the raised middle lowers it and its neighbours again.
    world.Frames(ShootingWorld::FramesFor(2.35f) + 20);
    world.Aim(glm::vec3(RaisedX, 20.0f, 0.0f));
    world.Click(1);
    world.Frames(2);
    EXPECT_EQ(MovingUp(*grid), (std::set<int>{}));
}
