// The world level's four ring puzzles and their laser doors, as shipped: solving each opens its door.

#include "environment/EnvironmentWorld.h"

#include "player/LaserDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/PuzzleColumnsBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "support/WorldLevelObjects.h"

#include <gtest/gtest.h>

namespace
{
using Steps = std::vector<std::pair<int, int>>;   // (ring index, steps)

/// A puzzle column's move takes a fifth of 2.35 s.
constexpr int StepFrames = 40;

// Grows one column one step at a time and gives each move time to finish before the next: {2, 2}
// grows column 2 twice over 80 frames. A step lasts 0.47 s, about 28 frames at 1/60 s, so 40 leave
// room.
void Raise(EnvironmentWorld& world, PuzzleColumnsBehavior* ring, const Steps& steps)
{
    for (const auto& [index, count] : steps)
        for (int k = 0; k < count; ++k)
        {
            ring->ringColumns[index].column->Grow(0.0f);
            world.Frames(StepFrames);
        }
}

bool TriggerOn(int id)
{
    // A missing door or an empty trigger list reads as off, so a door must be known to exist
    // before a false result says anything; the test asserts that first.
    LaserDoorBehavior* door = LaserDoorBehavior::FindByTriggerID(id);
    return door && !door->triggers.empty() && door->triggers[0].on;
}
}

TEST(WorldRingPuzzles, EachShippedPuzzleSolvedByGrowingItsColumnsUnlocksItsOwnDoor)
{
    EnvironmentWorld world;
    world.Load(WorldLevelObjects([](const std::string& name) {
        return StartsWith(name, "World01_RingPuzzle") || StartsWith(name, "World01_RingDoor");
    }));
    for (int i = 0; i < 10; ++i)
        world.objects.factory->Update(0.0f);
    PuzzleColumnsBehavior* rings[4] = {};
    for (int id = 0; id < 4; ++id)
    {
        GameObject* object = world.Find("World01_RingPuzzle" + std::to_string(id));
        ASSERT_NE(object, nullptr) << id;
        rings[id] = object->Get<PuzzleColumnsBehavior>();
        ASSERT_EQ(rings[id]->PuzzleID, id);
        ASSERT_EQ(rings[id]->ringColumns.size(), 20u) << id;
        ASSERT_NE(LaserDoorBehavior::FindByTriggerID(100 + id), nullptr) << id;
    }

    // Puzzle 3 needs no partner, so it is solved first, while the other doors must still be off.
    Raise(world, rings[3], {{2, 2}, {4, 1}, {7, 1}, {10, 1}, {12, 2}, {16, 1}, {18, 1}});
    EXPECT_TRUE(TriggerOn(103));
    EXPECT_FALSE(TriggerOn(100) || TriggerOn(101) || TriggerOn(102));

    // The three partnered puzzles each build a share; together the shares make all three patterns.
    Raise(world, rings[0], {{4, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}});
    EXPECT_FALSE(TriggerOn(100)) << "puzzle 0 still lacks puzzle 2's share";
    // Nothing is lowered between these calls, because the later checks count on the shares already
    // standing. Column 4 is raised in rings 0 and 1 alike, while column 15 stays down in all three
    // partnered rings.
    Raise(world, rings[1], {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {4, 1}});
    EXPECT_TRUE(TriggerOn(101)) << "puzzle 1 with puzzle 0's share";
    Raise(world, rings[2], {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
    EXPECT_TRUE(TriggerOn(100));
    EXPECT_TRUE(TriggerOn(101));
    EXPECT_TRUE(TriggerOn(102));
    // Read again to show that the partnered puzzles' moves leave this door alone.
    EXPECT_TRUE(TriggerOn(103));
}
