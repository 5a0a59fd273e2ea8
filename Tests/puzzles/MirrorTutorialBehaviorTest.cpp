/*
 * Loads a column that carries a MirrorTutorialBehavior and has a second column as its child, then
 * grows and shrinks only the owner. The child must be blocked and detached once loaded, and must
 * still follow the owner's moves.
 */
#include "puzzles/MirrorTutorialBehavior.h"

#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;
}

TEST(MirrorTutorial, TheChildColumnIsLockedDetachedAndMovesFirst)
{
    ColumnWorld level;
    const std::string child = ColumnXml("ColumnS", {40, 0, 0}, PlusY, 10, 10, 0);
    std::string owner = ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0, "<MirrorTutorialBehavior/>" + child);
    level.Load(owner);
    // Both objects are named ColumnS; the lookup has to return the outer one, which the check for
    // its MirrorTutorialBehavior confirms.
    GameObject* parent = level.Object("ColumnS");
    ASSERT_NE(parent, nullptr);
    auto* tutorial = static_cast<MirrorTutorialBehavior*>(parent->has("MirrorTutorialBehavior"));
    ASSERT_NE(tutorial, nullptr);
    ColumnBehavior* own = tutorial->ownColumn;
    ColumnBehavior* follower = tutorial->childColumn;
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->Blocked);
    EXPECT_TRUE(parent->Children.empty());
    EXPECT_EQ(follower->owner->Parent, nullptr);

    own->Grow(0.0f);
    // Both states change inside Grow, before a frame is stepped.
    EXPECT_EQ(follower->columnState, 1);
    EXPECT_EQ(own->columnState, 1);
    auto* followerTweens = static_cast<TweenCmp*>(follower->owner->has("TweenCmp"));
    auto* ownTweens = static_cast<TweenCmp*>(parent->has("TweenCmp"));
    ASSERT_NE(followerTweens, nullptr);
    ASSERT_NE(ownTweens, nullptr);
    // 2.35 s is 141 frames; the two extra ones make 143.
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    EXPECT_FLOAT_EQ(ColumnWorld::TransformOf(follower)->position.y, 60.0f);
    EXPECT_FLOAT_EQ(ColumnWorld::TransformOf(follower)->position.x, 40.0f) << "it keeps its values as world values";

    own->Shrink(0.0f);
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    EXPECT_FLOAT_EQ(ColumnWorld::TransformOf(follower)->position.y, 0.0f);
}
