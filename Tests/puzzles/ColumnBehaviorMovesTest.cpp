/*
 * Checks how columns move: the distances and times for each kind and axis, and what happens when
 * requests repeat, oppose each other or come from the keyboard. Grow and Shrink flip columnState
 * at once and start three tweens, for scale, position and mesh position. Stepping the level then
 * runs the tweens before the column's own update, which notices finished moves and clears its
 * pointers. Most waits therefore last the move's frames plus one. Puzzle columns split the move
 * into steps, and automatic columns turn back by themselves.
 */
#include "puzzles/ColumnBehavior.h"

#include "core/KeyCodes.h"
#include "puzzles/ColumnAxis.h"
#include "puzzles/ColumnWorld.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include <gtest/gtest.h>

namespace
{
using namespace ColumnRotations;

/// One level per test: the managers are process-wide, so table cases make their own in turn.
struct ColumnMovesTest : ::testing::Test
{
    std::unique_ptr<ColumnWorld> holder = std::make_unique<ColumnWorld>();
    // Refers to the first world, so it must not be used after FreshLevel; table tests keep the
    // returned reference instead.
    ColumnWorld& level = *holder;

    /// Runs frames until the move of that many seconds has ended and the column has seen it.
    void Finish(float seconds) { level.Step(ColumnWorld::FramesFor(seconds) + 1); }
    /// A fresh level for the next case of a table.
    ColumnWorld& FreshLevel()
    {
        // Destroys the old world first, so that two worlds never share the process-wide managers.
        holder.reset();
        holder = std::make_unique<ColumnWorld>();
        return *holder;
    }
};

// Codes 0 and 1 are +y and -y, 2 and 3 are +x and -x, 4 and 5 are +z and -z. The result is the
// plain coordinate, without the sign of the direction.
float AxisValue(const glm::vec3& point, int code)
{
    return code <= 1 ? point.y : code <= 3 ? point.x : point.z;
}
}

TEST_F(ColumnMovesTest, EachKindAndAxisRisesAndSinksByItsDistances)
{
    struct Case
    {
        const char* kind;
        glm::vec4 rotation;
        int axis;
        float scaleX;
        ColumnMove move;
    };
    // Each move lists scale, position, mesh distance and seconds. A ColumnS at x scale 10 gains 40
    // in scale, moves 60 and shifts its mesh position by 100; at x scale 5 the distances halve but
    // the time stays 2.35 s. An unknown scale keeps the time and moves by nothing, while an
    // unknown kind has no time either.
    const Case cases[] = {
        {"ColumnS", PlusY, 0, 10, {40, 60, 100, 2.35f}},
        {"ColumnS", MinusX, 3, 5, {20, 30, 50, 2.35f}},
        {"ColumnW", MinusY, 1, 10, {40, 60, 100, 2.35f}},
        {"ColumnSL", PlusX, 2, 10, {40, 60, 100, 2.35f}},
        {"ColumnE", PlusZ, 4, 10, {150, 170, 319.66666f, 7.52f}},
        {"ColumnEB", MinusZ, 5, 10, {210, 230, 439.66666f, 10.34f}},
        {"ColumnSB", PlusX, 2, 5, {45, 55, 100, 2.35f}},
        {"ColumnJP", MinusY, 1, 10, {10, 30, 40, 0.94f}},
        {"ColumnC", PlusY, 0, 5, {10, 20, 30, 3.525f}},
        {"ColumnS", PlusY, 0, 7, {0, 0, 0, 2.35f}},   // unknown scale: moves by nothing
        {"ColumnS12", PlusY, 0, 10, {0, 0, 0, 0}},    // unknown kind
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " axis " + std::to_string(c.axis) + " scale " + std::to_string(c.scaleX));
        ColumnWorld& world = FreshLevel();
        // The three coordinates differ, so a move along the wrong axis cannot pass unnoticed.
        world.Load(ColumnXml(c.kind, {10, 20, 30}, c.rotation, c.scaleX, 10, 0));
        ColumnBehavior* column = world.Column(c.kind);
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->Orientation(), c.axis);
        Transform* transform = ColumnWorld::TransformOf(column);
        const glm::vec3 start = transform->position;
        const glm::vec3 meshStart = column->meshPosition;
        // The mesh position of a lowered column starts behind the transform, by DownOffset against
        // the column's axis.
        EXPECT_EQ(meshStart, ColumnAxis::Along(start, c.axis, -ColumnKind::DownOffset(c.kind, c.scaleX)));

        column->Grow(0.0f);
        EXPECT_EQ(column->columnState, 1) << "the state flips at the request";
        world.Step(ColumnWorld::FramesFor(c.move.duration) + 1);
        // The amount is added to a starting scale of 1, so 40 gives 41. The scale is read on y for
        // every axis because it is local to the column, while the position moves along the world
        // axis.
        EXPECT_FLOAT_EQ(transform->scale.y, 1 + c.move.scale);
        EXPECT_EQ(transform->position, ColumnAxis::Along(start, c.axis, c.move.position));
        // Only the coordinate along the axis is compared, with a tolerance for float rounding over
        // distances such as 319.66666.
        EXPECT_NEAR(AxisValue(column->meshPosition, c.axis), AxisValue(ColumnAxis::Along(meshStart, c.axis, c.move.mesh), c.axis), 1e-3f);
        EXPECT_FALSE(column->growing);
        EXPECT_EQ(column->scaleTween, nullptr);
        EXPECT_EQ(column->positionTween, nullptr);
        EXPECT_EQ(column->meshTween, nullptr);

        // The lowering must undo the raise completely, or a column would drift a little with each
        // cycle.
        column->Shrink(0.0f);
        EXPECT_EQ(column->columnState, 0);
        world.Step(ColumnWorld::FramesFor(c.move.duration) + 1);
        EXPECT_FLOAT_EQ(transform->scale.y, 1);
        EXPECT_NEAR(glm::distance(transform->position, start), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(column->meshPosition, meshStart), 0, 1e-3f);
        EXPECT_FALSE(column->shrinking);
    }
}

TEST_F(ColumnMovesTest, ARaiseStartsItsThreeTweensInOrderAndASecondRaiseStartsNothing)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0));
    ColumnBehavior* column = level.Column("ColumnS");
    column->Grow(0.0f);
    GameObject* object = column->owner;
    const std::vector<std::string> expected = {"COpacity2UpUp", "COpacity3UpUp", "GrowColumnScale", "GrowColumnPosition",
                                               "GrowColumnMeshPosition"};
    // Comparing vectors checks the order as well as the names, so starting the tweens in another
    // order in Grow fails here.
    EXPECT_EQ(ColumnWorld::LiveTweens(object), expected);
    struct Case
    {
        Tween* tween;
        int type;
        const char* channel;
        float amount;
    };
    const Case cases[] = {{column->scaleTween, TweenType::ScaleBy, "y", 40},
                          {column->positionTween, TweenType::MoveBy, "y", 60},
                          {column->meshTween, TweenType::ColumnMeshBy, "y", 100}};
    for (const Case& c : cases)
    {
        ASSERT_NE(c.tween, nullptr);
        SCOPED_TRACE(c.tween->Name);
        EXPECT_EQ(c.tween->TweenType, c.type);
        // Comparing the whole map also proves that no second channel is set.
        EXPECT_EQ(c.tween->Amounts, (std::map<std::string, float>{{c.channel, c.amount}}));
        EXPECT_EQ(c.tween->EaseType, EaseType::QuadInOut);
        EXPECT_EQ(c.tween->LoopType, LoopType::Once);
        EXPECT_FLOAT_EQ(c.tween->Duration, 2.35f);
    }
    // Ten frames stay inside the 0.2 s flash of 12 frames. Later the opacity tweens would end and
    // the number of live tweens would change for a reason unrelated to the second Grow.
    level.Step(10);
    column->Grow(0.0f);
    EXPECT_EQ(ColumnWorld::LiveTweens(object).size(), expected.size()) << "a raise under way is only confirmed";
}

TEST_F(ColumnMovesTest, ARequestIsSeenByTheTweensThenByTheColumnInTheSameFrame)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0));
    ColumnBehavior* column = level.Column("ColumnS");
    Transform* transform = ColumnWorld::TransformOf(column);
    column->Grow(0.0f);
    EXPECT_TRUE(column->grownThisFrame);
    level.Step(1);
    EXPECT_GT(transform->scale.y, 1.0f) << "the tween update of the frame moved it";
    EXPECT_TRUE(column->growing) << "the column's update of the frame saw the raise";
    // The column's update hands the mark on from grownThisFrame to grownLastFrame, so a request
    // stays visible for one more frame. IsRaised already holds although the move has hardly begun.
    EXPECT_FALSE(column->grownThisFrame);
    EXPECT_TRUE(column->grownLastFrame);
    EXPECT_TRUE(column->IsRaised());
}

TEST_F(ColumnMovesTest, AnOppositeRequestDuringAMoveRunsItBackToTheStart)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, MinusX, 10, 10, 0));
    ColumnBehavior* column = level.Column("ColumnS");
    Transform* transform = ColumnWorld::TransformOf(column);
    const glm::vec3 meshStart = column->meshPosition;
    column->Grow(0.0f);
    // 60 of the 141 frames of the move, so the Shrink below meets a raise that is still running.
    level.Step(60);
    EXPECT_LT(transform->position.x, -10.0f) << "a -x column rises towards -x";
    column->Shrink(0.0f);
    EXPECT_EQ(column->columnState, 0);
    EXPECT_TRUE(column->shrinking);
    EXPECT_TRUE(column->scaleTween->Reversed && column->positionTween->Reversed && column->meshTween->Reversed);
    EXPECT_EQ(ColumnWorld::FindLive(column->owner, "ShrinkColumnScale"), nullptr) << "no lowering of its own";
    // Reversed tweens need as many frames back as they ran forward, 60 here. The other two let
    // them end and let the column notice.
    level.Step(62);
    EXPECT_FLOAT_EQ(transform->position.x, 0.0f);
    EXPECT_FLOAT_EQ(transform->scale.y, 1.0f);
    // The comparison is exact, so the reversed mesh tween must land on its starting value and not
    // merely close to it.
    EXPECT_EQ(column->meshPosition, meshStart);
    EXPECT_FALSE(column->growing || column->shrinking);
    EXPECT_EQ(column->positionTween, nullptr);
}

TEST_F(ColumnMovesTest, TwoRequestsInOneFrameNeverStartOverlappingMoves)
{
    struct Case
    {
        const char* name;
        bool secondIsShrink;
        int state;
        float scaleY;
    };
    // A raise taken back in the same frame ends where it began, at scale 1. A repeated raise
    // counts once: 1 + 40 = 41, not 81.
    const Case cases[] = {{"grow then shrink", true, 0, 1.0f}, {"grow twice", false, 1, 41.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColumnWorld& world = FreshLevel();
        world.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0));
        ColumnBehavior* column = world.Column("ColumnS");
        column->Grow(0.0f);
        if (c.secondIsShrink)
            column->Shrink(0.0f);
        else
            column->Grow(0.0f);
        std::vector<std::string> moves;
        // The filter keeps names such as GrowColumnScale and drops the flashes, such as
        // COpacity2UpUp, which do not contain Column.
        for (const std::string& name : ColumnWorld::LiveTweens(column->owner))
            if (name.find("Column") != std::string::npos)
                moves.push_back(name);
        EXPECT_EQ(moves.size(), 3u) << "one set of move tweens";
        world.Step(ColumnWorld::FramesFor(2.35f) + 1);
        EXPECT_EQ(column->columnState, c.state);
        EXPECT_FLOAT_EQ(ColumnWorld::TransformOf(column)->scale.y, c.scaleY);
        EXPECT_FALSE(column->growing || column->shrinking);
    }
}

TEST_F(ColumnMovesTest, APuzzleColumnRisesInFiveFifthsAndFlashesOnlyOnTheFirst)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0, "<PuzzleSpecialColumnBehavior/>"));
    ColumnBehavior* column = level.Column("ColumnS");
    ASSERT_NE(column->puzzleSpecialColumn, nullptr);
    EXPECT_EQ(column->puzzleSpecialColumn->step, 0);
    Transform* transform = ColumnWorld::TransformOf(column);
    // Each step is a fifth of the full move: 60 / 5 = 12 in position, 40 / 5 = 8 in scale and 2.35
    // / 5 = 0.47 s. After step 3 the column stands at y 36 with scale 25.
    for (int step = 1; step <= 5; ++step)
    {
        SCOPED_TRACE(step);
        column->Grow(0.0f);
        EXPECT_EQ(column->puzzleSpecialColumn->step, step);
        // The flash of step 1 lasts 0.2 s and is over before the next Grow, so a live one on a
        // later step would have to be new.
        EXPECT_EQ(ColumnWorld::FindLive(column->owner, "COpacity2UpUp") != nullptr, step == 1);
        ASSERT_NE(column->scaleTween, nullptr);
        EXPECT_FLOAT_EQ(column->scaleTween->Duration, 0.47f);
        Finish(0.47f);
        EXPECT_NEAR(transform->position.y, 12.0f * step, 1e-3f);
        EXPECT_NEAR(transform->scale.y, 1 + 8.0f * step, 1e-3f);
    }
    column->Grow(0.0f);
    EXPECT_EQ(column->scaleTween, nullptr) << "fully up: the sixth raise only confirms";
    EXPECT_EQ(column->puzzleSpecialColumn->step, 5);

    // One Shrink takes back a single step, from 5 to 4. columnState becomes 0 even so, which is
    // why IsRaised also has to look at the steps.
    column->Shrink(0.0f);
    Finish(0.47f);
    EXPECT_EQ(column->columnState, 0);
    EXPECT_EQ(column->puzzleSpecialColumn->step, 4);
    EXPECT_TRUE(column->IsRaised()) << "a puzzle column with steps left is raised";
    column->Grow(0.0f);
    EXPECT_NE(column->scaleTween, nullptr) << "and still accepts a raise";
}

TEST_F(ColumnMovesTest, APuzzleColumnThatStartsUpStartsAtStepFive)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 1, "<PuzzleSpecialColumnBehavior/>"));
    // A raised start counts as all five steps taken, so the next request that can move the column
    // is a lowering.
    EXPECT_EQ(level.Column("ColumnS")->puzzleSpecialColumn->step, 5);
}

TEST_F(ColumnMovesTest, AutomaticColumnsTurnBackWithTheirScaleAndRefuseTheOtherWay)
{
    struct Case
    {
        const char* kind;
        int state;
        float firstSeconds;
    };
    // ColumnAS starts lowered and goes up first; ColumnAG starts raised and goes down first,
    // taking 3 s. Both must end in the state they started from.
    const Case cases[] = {{"ColumnAS", 0, 2.35f}, {"ColumnAG", 1, 3.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ColumnWorld& world = FreshLevel();
        world.Load(ColumnXml(c.kind, {0, 0, 0}, PlusY, 10, 10, c.state));
        ColumnBehavior* column = world.Column(c.kind);
        Transform* transform = ColumnWorld::TransformOf(column);
        const bool rises = c.state == 0;
        rises ? column->Grow(0.0f) : column->Shrink(0.0f);
        // No extra frame is added here: the turn back has to happen in the very frame in which the
        // scale tween ends.
        world.Step(ColumnWorld::FramesFor(c.firstSeconds));
        EXPECT_EQ(column->columnState, c.state) << "turned back at the end of its scale tween";
        ASSERT_NE(column->positionTween, nullptr);
        EXPECT_TRUE(column->positionTween->Reversed);
        // Half a second into the return, so the request below arrives while the column is clearly
        // on its way back.
        world.Step(30);
        // The shot that would carry it on is refused while it returns.
        rises ? column->Grow(0.0f) : column->Shrink(0.0f);
        EXPECT_EQ(column->columnState, c.state);
        // The return takes as long as the way out, and 30 of its frames have already run, so it is
        // certain to be over.
        world.Step(ColumnWorld::FramesFor(c.firstSeconds));
        EXPECT_NEAR(transform->position.y, 0.0f, 1e-3f);
        EXPECT_NEAR(transform->scale.y, 1.0f, 1e-3f) << "the scale comes back too: no drift per cycle";
        EXPECT_FALSE(column->growing || column->shrinking);
    }
}

TEST_F(ColumnMovesTest, KeysNAndMMoveEveryColumnOfTheLevel)
{
    level.Load(ColumnXml("ColumnS", {0, 0, 0}, PlusY, 10, 10, 0) + ColumnXml("ColumnJP", {50, 0, 0}, PlusX, 10, 10, 0));
    GameObject* jp = level.Object("ColumnJP");
    // Clearing both key arrays first makes the key go from up to down within this one frame. 0x80
    // is the bit that marks a key as held in DirectInput's key state, and clearing the keys
    // afterwards keeps the press from lasting into later frames.
    auto press = [this](int key) {
        level.input->keys.fill(0);
        level.input->previousKeys.fill(0);
        level.input->keys[key] = 0x80;
        level.Step(1);
        level.input->keys.fill(0);
    };
    press(DIK_N);
    EXPECT_EQ(level.Column("ColumnS")->columnState, 1);
    EXPECT_EQ(static_cast<ColumnBehavior*>(jp->has("ColumnBehavior"))->columnState, 1);
    // Long enough for both columns, since ColumnJP needs just 0.94 s. Key M then starts real
    // lowerings instead of reversing raises.
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    press(DIK_M);
    EXPECT_EQ(level.Column("ColumnS")->columnState, 0);
    EXPECT_EQ(static_cast<ColumnBehavior*>(jp->has("ColumnBehavior"))->columnState, 0);
    EXPECT_NE(level.Column("ColumnS")->scaleTween, nullptr);
}

TEST_F(ColumnMovesTest, TheLaserLatchLastsWhileTheBeamMarksTheColumnEveryFrame)
{
    level.Load(ColumnXml("ColumnC", {0, 0, 0}, PlusY, 10, 10, 0));
    ColumnBehavior* column = level.Column("ColumnC");
    for (int frame = 0; frame < 3; ++frame)
    {
        // Set again on every pass because the column's update clears the mark, as the last check
        // in the loop shows.
        column->laserHit = true;
        if (frame == 0)
            column->laserLatch = true;   // the trace latches on the first frame of a hit
        level.Step(1);
        EXPECT_TRUE(column->laserLatch) << frame;
        EXPECT_FALSE(column->laserHit);
    }
    level.Step(1);
    EXPECT_FALSE(column->laserLatch) << "a frame without a mark ends the latch";
}
