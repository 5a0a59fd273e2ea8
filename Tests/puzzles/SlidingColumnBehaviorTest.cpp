/*
 * Runs a sliding column frame by frame and checks when it locks, sinks and jumps back to its
 * start. Past the lowering point the column is blocked and its lowering begins, so the tests watch
 * the slide, the column and the transform of one object together.
 */
#include "puzzles/SlidingColumnBehavior.h"

#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;
}

TEST(SlidingColumn, ItSinksAndLocksNearTheEndThenStartsOverUnlocked)
{
    // Both directions are tried because the check for having passed the lowering point depends on
    // the sign: with -100 the point is 10 - 76.5 = -66.5, and x = -70 gives -1 * (-70 + 66.5) =
    // 3.5, which counts as past.
    for (float dx : {100.0f, -100.0f})
    {
        SCOPED_TRACE(dx);
        ColumnWorld level;
        level.Load(ColumnXml("ColumnS", {10, 0, 0}, PlusY, 10, 10, 1,
                             "<SlidingColumnBehavior><DeltaPos X=\"" + std::to_string(dx) +
                                 "\" Y=\"0\" Z=\"0\"/><Speed float=\"10\"/></SlidingColumnBehavior>"));
        GameObject* object = level.Object("ColumnSL");
        ASSERT_NE(object, nullptr) << "renamed at Init";
        auto* slide = static_cast<SlidingColumnBehavior*>(object->has("SlidingColumnBehavior"));
        auto* column = static_cast<ColumnBehavior*>(object->has("ColumnBehavior"));
        Transform* transform = ColumnWorld::TransformOf(column);
        const float sign = dx > 0 ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(slide->lowerPoint.x, 10 + sign * 76.5f);

        bool sankAtLowerPoint = false;
        int frame = 0;
        // The limit is twice the expected 600 frames, so a slide that never returns still ends the
        // loop and fails the frame check below.
        for (; frame < 1200; ++frame)
        {
            const float before = transform->position.x;
            level.Step(1);
            // The second condition keeps a column that has not left its start from counting as one
            // that jumped back.
            if (transform->position.x == 10.0f && before != 10.0f)
                break;   // jumped back
            const bool pastLowerPoint = sign * (transform->position.x - slide->lowerPoint.x) >= 0;
            EXPECT_EQ(column->Blocked, pastLowerPoint) << transform->position.x;
            if (pastLowerPoint && !sankAtLowerPoint)
            {
                sankAtLowerPoint = true;
                EXPECT_EQ(column->columnState, 0);
                EXPECT_NE(column->scaleTween, nullptr) << "the lowering starts at the lowering point";
            }
        }
        EXPECT_TRUE(sankAtLowerPoint);
        EXPECT_NEAR(frame, 600, 2) << "100 units at 10 per second";
        EXPECT_TRUE(column->Blocked) << "still locked in the frame it jumps back";
        level.Step(1);
        EXPECT_FALSE(column->Blocked) << "unlocked in the next frame";
    }
}

TEST(SlidingColumn, ASlideWithoutSpeedStandsStill)
{
    ColumnWorld level;
    level.Load(ColumnXml("ColumnS", {10, 0, 0}, PlusY, 10, 10, 1,
                         R"(<SlidingColumnBehavior><DeltaPos X="0" Y="0" Z="50"/><Speed float="0"/></SlidingColumnBehavior>)"));
    ColumnBehavior* column = level.Column("ColumnSL");
    level.Step(60);
    // Exact equality, so even a slight drift over the 60 frames fails.
    EXPECT_EQ(ColumnWorld::TransformOf(column)->position, glm::vec3(10, 0, 0));
    EXPECT_FALSE(column->Blocked);
}
