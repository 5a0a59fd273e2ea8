// The column room of the world level, read from the shipped file and run on the real managers.
#include "core/KeyCodes.h"
#include "particles/ParticleSystem.h"
#include "puzzles/AutomaticColumnBehavior.h"
#include "puzzles/ColumnAxis.h"
#include "puzzles/ColumnWorld.h"
#include "puzzles/MirrorTutorialBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/SlidingColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
struct ColumnRoomTest : ::testing::Test
{
    // Read before the constructor body changes the working directory, so the destructor can put it
    // back. The directory belongs to the whole process and would otherwise carry over into later
    // tests.
    std::filesystem::path previous = std::filesystem::current_path();
    ColumnWorld level;
    std::vector<ColumnBehavior*> columns;

    // The directory changes first because the level path is relative. Columns are collected last,
    // since their derived fields are set only once their Init frame has run.
    ColumnRoomTest()
    {
        std::filesystem::current_path(OSTREL_GAME_DIR);
        XMLSerializer reader("./Assets/Levels/lvl_World01.xml");
        level.world.factory->ReadGameObjects(reader, -1, nullptr);
        // The factory initialises a limited number of objects a frame; the level holds hundreds of columns.
        for (int frame = 0; frame < 100; ++frame)
            level.world.Frame();
        // Id order makes the pick of FindBehavior repeatable. The name check keeps out a
        // ColumnBehavior whose object isn't named Column-something.
        for (GameObject* object : level.world.factory->LiveObjectsInIdOrder())
            if (auto* column = object->Get<ColumnBehavior>(); column && object->Name.rfind("Column", 0) == 0)
                columns.push_back(column);
    }
    ~ColumnRoomTest() override { std::filesystem::current_path(previous); }

    // Returns the first match among the collected columns, or null; a helper on an object outside
    // that list isn't found.
    template <class T>
    T* FindBehavior()
    {
        for (ColumnBehavior* column : columns)
            if (T* found = column->owner->Get<T>())
                return found;
        return nullptr;
    }
};
}

TEST_F(ColumnRoomTest, TheRoomHoldsEveryKindEveryAxisAndEachHelper)
{
    std::set<std::string> kinds;
    std::set<int> axes;
    for (ColumnBehavior* column : columns)
    {
        kinds.insert(column->owner->Name);
        axes.insert(column->Orientation());
        // Code 1 is growth down the y axis. A ColumnS with that code expects no particles, a
        // ColumnC with it does, and with the other codes each kind expects them.
        const bool expectsParticles = column->Orientation() != 1 || column->owner->Name == "ColumnC";
        EXPECT_EQ(column->owner->has("ParticleSystem") != nullptr, expectsParticles) << column->owner->Name;
        EXPECT_GT(column->drawScale.y, 0.0f) << column->owner->Name << ": a known kind at a known scale";
    }
    // Comparing whole sets fails on an extra name as well as on a missing one, so a name with its
    // number still attached, such as ColumnS12, would show up here.
    EXPECT_EQ(kinds, (std::set<std::string>{"ColumnS", "ColumnW", "ColumnSL", "ColumnAS", "ColumnAG", "ColumnE",
                                            "ColumnEB", "ColumnSB", "ColumnJP", "ColumnC"}));
    EXPECT_EQ(axes, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(FindBehavior<SpecialColumnBehavior>(), nullptr);
    EXPECT_NE(FindBehavior<AutomaticColumnBehavior>(), nullptr);
    EXPECT_NE(FindBehavior<SlidingColumnBehavior>(), nullptr);
    MirrorTutorialBehavior* tutorial = FindBehavior<MirrorTutorialBehavior>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->childColumn, nullptr);
    EXPECT_TRUE(tutorial->childColumn->Blocked);
    const glm::vec3 childPosition = ColumnWorld::TransformOf(tutorial->childColumn)->position;
    EXPECT_EQ(tutorial->childColumn->wallPoint, childPosition + glm::vec3(0, 2.5f, 0))
        << "the child stands on its own at its written place";
}

TEST_F(ColumnRoomTest, TheTriggerRaisesTheAutomaticColumnAndKeyNRaisesTheRest)
{
    auto* automatic = FindBehavior<AutomaticColumnBehavior>();
    ASSERT_NE(automatic, nullptr);
    EventParams params;
    params["EventType"].intValue = 0;
    params["ID"].intValue = automatic->ID;
    level.events->SetParams("TriggerActivate", params);
    level.events->Send("TriggerActivate");
    level.Step(ColumnWorld::FramesFor(automatic->Delay) + 1);
    EXPECT_EQ(automatic->owner->Get<ColumnBehavior>()->columnState, 1);

    std::vector<glm::vec3> before;
    // Taken after the trigger and before the key, so the automatic column may already have moved.
    // That is why the loop below checks its state but not its place.
    for (ColumnBehavior* column : columns)
        before.push_back(ColumnWorld::TransformOf(column)->position);
    level.input->keys[DIK_N] = 0x80;
    level.Step(1);
    level.input->keys[DIK_N] = 0;
    level.input->previousKeys.fill(0);
    // 10.34 s is 620.4 frames, rounded up to 621; with the extra frame of FramesFor and the one
    // added here, 623 run. By then each column whose place is checked must have arrived.
    level.Step(ColumnWorld::FramesFor(10.34f) + 1);
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        ColumnBehavior* column = columns[i];
        const std::string& kind = column->owner->Name;
        if (kind == "ColumnAS" || kind == "ColumnSL" || kind == "ColumnAG")
            continue;   // these return, slide or stood up already
        if (column->ColumnNum >= 6)
            continue;   // the axe room's numbered columns move in its own waves
        if (column->owner->Get<PuzzleSpecialColumnBehavior>())
            continue;   // ring puzzle columns rise a step at a time, as far as their puzzle lets them
        SCOPED_TRACE(kind + " axis " + std::to_string(column->Orientation()));
        EXPECT_EQ(column->columnState, 1);
        if (column->owner->Get<AutomaticColumnBehavior>())
            continue;   // it rose before the key
        // The expected place is the starting one shifted along the column's own axis by the rise
        // of its kind: a rise of 60 on axis 0 takes (0, 0, 0) to (0, 60, 0).
        const ColumnMove move = ColumnKind::Move(kind, ColumnWorld::TransformOf(column)->scale.x, true);
        const glm::vec3 risen = ColumnAxis::Along(before[i], column->Orientation(), move.position);
        EXPECT_NEAR(glm::distance(ColumnWorld::TransformOf(column)->position, risen), 0.0f, 1e-3f);
    }
}
