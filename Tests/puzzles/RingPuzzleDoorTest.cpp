// A ring puzzle solved by growing its columns one step at a time switches its laser door's trigger on,
// and off again when a column sinks, on the real managers at 1/60 s.

#include "environment/EnvironmentWorld.h"

#include "player/LaserDoorBehavior.h"
#include "player/LaserLevels.h"
#include "puzzles/ColumnWorld.h"
#include "puzzles/PuzzleColumnsBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include <gtest/gtest.h>

namespace
{
std::string Ring3()
{
    using namespace ColumnRotations;
    std::string children;
    for (int i = 0; i < 20; ++i)
        children += ColumnXml("ColumnS", {i * 30.0f, 0, 300}, PlusY, 10, 10, 0, "<PuzzleSpecialColumnBehavior/>");
    return "<GameObject name=\"Ring\"><NeedSpace bool=\"0\"/><Transform/><PuzzleColumnsBehavior><PuzzleID "
           "int=\"3\"/></PuzzleColumnsBehavior>" + children + "</GameObject>\n";
}

/// A puzzle column's move is a fifth of 2.35 s.
constexpr int StepFrames = 40;
}

TEST(RingPuzzleDoor, SolvingPuzzle3SwitchesTrigger103OnceAndSinkingAColumnSwitchesItOff)
{
    EnvironmentWorld world;
    world.Load(Ring3() + LaserLevels::DoorXml({0, 0, -200}, {103}, 9) +
               LaserLevels::DoorXml({0, 0, -400}, {102}, 8));
    auto* ring = world.Find("Ring")->Get<PuzzleColumnsBehavior>();
    ASSERT_EQ(ring->ringColumns.size(), 20u);
    LaserDoorBehavior* door = LaserDoorBehavior::FindByTriggerID(103);
    LaserDoorBehavior* other = LaserDoorBehavior::FindByTriggerID(102);
    ASSERT_NE(door, nullptr);

    const std::vector<std::pair<int, int>> solution = {{2, 2}, {4, 1}, {7, 1}, {10, 1}, {12, 2}, {16, 1}, {18, 1}};
    for (const auto& [index, steps] : solution)
        for (int k = 0; k < steps; ++k)
        {
            EXPECT_FALSE(door->triggers[0].on);
            ring->ringColumns[index].column->Grow(0.0f);
            world.Frames(StepFrames);
        }
    EXPECT_EQ(ring->ringColumns[12].puzzleSpecial->step, 2);
    EXPECT_TRUE(ring->solvedThisFrame);
    EXPECT_TRUE(door->triggers[0].on);
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked);
    EXPECT_FALSE(other->triggers[0].on) << "only the door listing 100 + PuzzleID";

    // One more step anywhere closes a cell the pattern leaves open.
    ring->ringColumns[0].column->Grow(0.0f);
    world.Frames(StepFrames);
    EXPECT_FALSE(ring->solvedThisFrame);
    EXPECT_FALSE(door->triggers[0].on) << "becoming unsolved switches the trigger off";
    ring->ringColumns[0].column->Shrink(0.0f);
    world.Frames(StepFrames);
    EXPECT_TRUE(door->triggers[0].on);
}
