/*
 * Checks the life of a tween, from creation through its updates to its deletion, and the values it
 * writes on the way. A test sets targets and amounts, calls Start, advances the world by exact
 * seconds or by 1/60 s frames, then compares the written floats and the log of callbacks. A
 * forward tween finishes on the first update whose time passes its duration, and the next update
 * deletes it, so its pointer must not be used after that. Looping tweens do not finish and are
 * ended with Remove.
 */
#include "tweens/Tween.h"

#include "core/VectorHelpers.h"
#include "tweens/TweenWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace
{
// Shared by the callbacks below, which capture nothing; the fixture empties it before a test runs.
// An entry holds the event and the object's name, so order and recipient can be checked together.
std::vector<std::string> calls;

void Started(GameObject* object) { calls.push_back("start " + object->Name); }
void Updated(GameObject* object) { calls.push_back("update " + object->Name); }
void Completed(GameObject* object) { calls.push_back("complete " + object->Name); }

struct TweenTest : ::testing::Test
{
    TweenWorld world;
    GameObject* object = nullptr;
    float value = 0.0f;
    TweenTest()
    {
        calls.clear();
        object = world.Object("Mover");
    }
    int Count(const std::string& call) const
    {
        int count = 0;
        for (const std::string& c : calls)
            count += c == call;
        return count;
    }
    // Includes a finished tween until the next update deletes it. It reads the object's tween
    // component, so call it after a tween has been created.
    std::size_t Live() const { return TweenWorld::TweensOf(object)->Tweens.size(); }
};
}

TEST_F(TweenTest, CreateTweenGivesTheObjectOneRegisteredComponentAndCountsIds)
{
    Tween* first = CreateTween(object);
    Tween* second = CreateTween(object);
    TweenCmp* component = TweenWorld::TweensOf(object);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(first->Owner, component);
    EXPECT_EQ(first->Id, 0u);
    EXPECT_EQ(second->Id, 1u);
    ASSERT_EQ(world.tweens->Components.size(), 1u);
    EXPECT_EQ(world.tweens->Components[0], component);
    EXPECT_EQ(first->Name, "UNDEFINED");
    EXPECT_EQ(first->TweenType, TweenType::MoveBy);
    EXPECT_FALSE(first->Paused);
    EXPECT_EQ(first->GetName(), "Tween");
    first->SetEaseType(3.5f);
    EXPECT_FLOAT_EQ(first->Duration, 3.5f);
    EXPECT_EQ(first->EaseType, EaseType::Linear);
}

TEST_F(TweenTest, AOnceTweenWritesTheCurveFinishesOnceAndIsDeletedAtTheNextUpdate)
{
    Tween* tween = ValueTween(object, &value, 10.0f, 2.0f);
    tween->OnComplete = &Completed;
    tween->Start();
    const float expected[4] = {2.5f, 5.0f, 7.5f, 10.0f};
    for (float e : expected)
    {
        world.StepBy(0.5f);
        EXPECT_FLOAT_EQ(value, e);
    }
    EXPECT_EQ(Count("complete Mover"), 0); // Elapsed is 2, not above 2
    world.StepBy(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Count("complete Mover"), 1);
    // The finished tween still sits in the list, so its pointer stays usable for the rest of this
    // frame. The step below deletes it.
    EXPECT_EQ(Live(), 1u);
    world.StepBy(0.5f);
    EXPECT_EQ(Live(), 0u);
    EXPECT_EQ(Count("complete Mover"), 1);
}

TEST_F(TweenTest, AtSixtyFramesASecondATweenEndsExactlyOnItsValueInItsLastFrame)
{
    struct Case
    {
        int ease;
        float duration;
    };
    for (const Case& c : {Case{EaseType::Linear, 1.0f}, Case{EaseType::QuadInOut, 0.5f}, Case{EaseType::BounceOut, 1.3f},
                          Case{EaseType::ExpoIn, 0.25f}})
    {
        calls.clear();
        value = 1.0f;
        Tween* tween = ValueTween(object, &value, -4.0f, c.duration);
        tween->EaseType = c.ease;
        tween->OnComplete = &Completed;
        tween->Start();
        int frames = 0;
        while (calls.empty() && frames < 1000)
        {
            world.Step();
            ++frames;
        }
        // The frame after the one whose time reaches the duration finishes the tween.
        const int expectedFrames = static_cast<int>(c.duration * 60.0f + 0.5f) + 1;
        // Adding 0.5 rounds to the nearest frame: 1.3 s is 78 frames, so 79 with the finishing
        // one. The tolerance of 1 covers summed 1/60 s steps that land just short of or past the
        // duration.
        EXPECT_NEAR(frames, expectedFrames, 1) << c.ease;
        // Exact equality, because the finishing update writes the end value itself and not a
        // sample of the curve.
        EXPECT_EQ(value, -4.0f) << c.ease;
        // Lets the finished tween be deleted before the next case binds the same float.
        world.Step();
    }
}

TEST_F(TweenTest, ADurationOfZeroFinishesAtOnceWithTheEndValues)
{
    Tween* tween = ValueTween(object, &value, 3.0f, 0.0f);
    tween->OnComplete = &Completed;
    tween->Start();
    world.Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete Mover"}));
}

TEST_F(TweenTest, ADelayHoldsTheValuesThenStartsWithTheTimeLeftOver)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 1.0f);
    tween->Delay = 1.0f;
    tween->OnStart = &Started;
    tween->Start();
    // Start leaves a delayed tween paused, yet updates go on counting the delay down.
    EXPECT_TRUE(tween->Paused);
    world.StepBy(0.4f);
    world.StepBy(0.4f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(calls.empty());
    world.StepBy(0.4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start Mover"}));
    // Three steps make 1.2 s, 0.2 past the delay. Elapsed holds that 0.2 plus the 0.4 of the
    // current step.
    EXPECT_NEAR(tween->Elapsed, 0.6f, 1e-5f);
    EXPECT_NEAR(value, 0.6f, 1e-5f);
}

TEST_F(TweenTest, WithoutDelayOnStartRunsOnEveryUpdateThatBeginsAtTimeZero)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 1.0f);
    tween->OnStart = &Started;
    tween->Start();
    world.Step();
    world.Step();
    EXPECT_EQ(Count("start Mover"), 1);
    // The trigger is an Elapsed of 0 when an update begins, so rewinding by hand calls OnStart
    // again.
    tween->Elapsed = 0.0f;
    world.Step();
    EXPECT_EQ(Count("start Mover"), 2);
}

TEST_F(TweenTest, StartUpdateAndCompletionCallbacksComeInOrderWithTheirObjects)
{
    GameObject* other = world.Object("Listener");
    Tween* tween = ValueTween(object, &value, 1.0f, 2.0f / 60.0f);
    tween->OnStart = &Started;
    tween->OnUpdate = &Updated;
    tween->OnComplete = &Completed;
    tween->OnCompleteObject = other;
    tween->Target = other; // replaced by Start
    tween->Start();
    EXPECT_EQ(tween->Target, object);
    EXPECT_EQ(tween->OnStartObject, object);
    world.Step(4);
    // Frames one and two update, the second landing on the duration without passing it. Frame
    // three completes and logs no update; frame four deletes the tween. OnStartObject was left
    // unset and became the tween's own object, while the chosen OnCompleteObject is kept.
    EXPECT_EQ(calls, (std::vector<std::string>{"start Mover", "update Mover", "update Mover", "complete Listener"}));
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, PingPongAndLoopWrapFrameByFrameAndNeverFinish)
{
    struct Sample
    {
        float time;
        float value;
    };
    struct Case
    {
        int loop;
        std::vector<Sample> samples;
    };
    // Times are totals since the start. With PingPong, 1.25 s is 0.25 s into the way back, so 1 -
    // 0.25 = 0.75, and 2.25 s is 0.25 s into the next forward leg. Loop jumps to the start, so
    // 1.25 s gives 0.25.
    const std::vector<Case> cases = {
        {LoopType::PingPong, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.25f, 0.25f}, {3.0f, 1.0f}, {3.5f, 0.5f}}},
        {LoopType::Loop, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}}},
    };
    for (const Case& c : cases)
    {
        calls.clear();
        value = 0.0f;
        Tween* tween = ValueTween(object, &value, 1.0f, 1.0f);
        tween->LoopType = c.loop;
        tween->OnComplete = &Completed;
        tween->Start();
        float time = 0.0f;
        for (const Sample& s : c.samples)
        {
            world.StepBy(s.time - time);
            time = s.time;
            EXPECT_NEAR(value, s.value, 1e-5f) << "loop " << c.loop << " at " << s.time;
        }
        world.Step(600);
        EXPECT_TRUE(calls.empty());
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        // A loop does not end by itself. The step after Remove deletes it, so it cannot write to
        // value during the next case.
        tween->Remove();
        world.Step();
    }
}

TEST_F(TweenTest, LoopsNeverOvershootTheirEndsAtSixtyFramesASecondNorOnLongFrames)
{
    // A run lasts 6 frames, so 240 frames hold about 40 turns or jumps for each of the four
    // combinations. The small slack allows for float rounding.
    for (int loop : {LoopType::PingPong, LoopType::Loop})
        for (bool reversed : {false, true})
        {
            value = 0.0f;
            Tween* tween = ValueTween(object, &value, 1.0f, 0.1f);
            tween->LoopType = loop;
            tween->Start();
            tween->Reversed = reversed;
            for (int frame = 0; frame < 240; ++frame)
            {
                world.Step();
                ASSERT_GE(value, -1e-6f) << loop << reversed << frame;
                ASSERT_LE(value, 1.0f + 1e-6f) << loop << reversed << frame;
            }
            world.StepBy(0.35f); // longer than three runs: stops on the end it passed
            EXPECT_GE(value, -1e-6f);
            EXPECT_LE(value, 1.0f + 1e-6f);
            tween->Remove();
            world.Step();
        }
}

TEST_F(TweenTest, AReversedPingPongTurnsAtTheStart)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 1.0f);
    tween->LoopType = LoopType::PingPong;
    tween->Start();
    world.StepBy(0.5f);
    tween->Reversed = true;
    world.StepBy(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    world.StepBy(0.5f); // passes the start: the leg turns and runs back towards the start values
    // 0.25 - 0.5 lies 0.25 before the start. The turn folds this to 1 - 0.25 = 0.75 on the back
    // leg, where the value is 1 - 0.75 = 0.25.
    EXPECT_TRUE(tween->Back);
    EXPECT_NEAR(tween->Elapsed, 0.75f, 1e-6f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
}

TEST_F(TweenTest, AReversedOnceTweenPlaysBackAndFinishesOnItsStartValues)
{
    value = 2.0f;
    Tween* tween = ValueTween(object, &value, 6.0f, 1.0f);
    tween->OnComplete = &Completed;
    tween->Start();
    world.StepBy(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    tween->Reversed = true;
    world.StepBy(0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    world.StepBy(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // Running backwards, the tween completes on the very step that brings Elapsed to 0, without
    // the extra frame a forward run needs.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete Mover"}));
}

TEST_F(TweenTest, TransformTweensMoveOnlyTheKeysTheyHold)
{
    Transform& transform = TweenWorld::TransformOf(object);
    transform.position = glm::vec3(1.0f, 2.0f, 3.0f);
    transform.scale = glm::vec3(1.0f);
    // A By type adds its amount to the starting value, here 2 + 25 = 27, while a To type holds the
    // end value. Axes without a key keep what they had, so scale.y stays 1.
    Tween* move = CreateTween(object);
    move->TweenType = TweenType::MoveBy;
    move->Amounts["y"] = 25.0f;
    move->Duration = 1.0f;
    move->Start();
    Tween* scale = CreateTween(object);
    scale->TweenType = TweenType::ScaleTo;
    scale->Amounts["x"] = 3.0f;
    scale->Amounts["z"] = 5.0f;
    scale->Amounts["r"] = 9.0f; // a key the type does not bind is ignored
    scale->Duration = 0.5f;
    scale->Start();
    world.Step(90);
    EXPECT_EQ(transform.position, glm::vec3(1.0f, 27.0f, 3.0f));
    EXPECT_EQ(transform.scale, glm::vec3(3.0f, 1.0f, 5.0f));
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, RotationsStayUnitLengthAndRotateByEndsOnTheProduct)
{
    Transform& transform = TweenWorld::TransformOf(object);
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    transform.rotation = start;
    const glm::quat turn = glm::angleAxis(glm::radians(-131.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    Tween* tween = CreateTween(object);
    tween->TweenType = TweenType::RotateBy;
    tween->Amounts = {{"x", turn.x}, {"y", turn.y}, {"z", turn.z}, {"w", turn.w}};
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = 1.3f;
    tween->Start();
    for (int frame = 0; frame < 80; ++frame)
    {
        world.Step();
        EXPECT_NEAR(glm::length(transform.rotation), 1.0f, 1e-5f) << frame;
    }
    // The turn multiplies from the right, so it acts in the object's own turned frame. The other
    // order would end elsewhere, since the two axes differ.
    const glm::quat end = start * turn;
    EXPECT_NEAR(transform.rotation.x, end.x, 1e-5f);
    EXPECT_NEAR(transform.rotation.y, end.y, 1e-5f);
    EXPECT_NEAR(transform.rotation.z, end.z, 1e-5f);
    EXPECT_NEAR(transform.rotation.w, end.w, 1e-5f);

    Tween* to = CreateTween(object);
    to->TweenType = TweenType::RotateTo;
    to->Amounts = {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}};
    to->Duration = 0.5f;
    to->Start();
    for (int frame = 0; frame < 40; ++frame)
    {
        world.Step();
        EXPECT_NEAR(glm::length(transform.rotation), 1.0f, 1e-5f) << frame;
    }
    // glm's constructor takes w first, so this is the identity.
    EXPECT_EQ(transform.rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, QuatFromIdentityRunsTheCallersFloatsFromTheIdentity)
{
    float q[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    Tween* tween = CreateTween(object);
    tween->TweenType = TweenType::QuatFromIdentity;
    tween->Targets = {{"x", &q[0]}, {"y", &q[1]}, {"z", &q[2]}, {"w", &q[3]}};
    tween->Amounts = {{"x", turn.x * 2.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", turn.w * 2.0f}}; // normalised
    tween->Duration = 1.0f;
    tween->Start();
    // A step of zero time writes the starting pose: the identity replaces the four 9s, which do
    // not serve as start values.
    world.StepBy(0.0f);
    EXPECT_FLOAT_EQ(q[3], 1.0f);
    EXPECT_FLOAT_EQ(q[0], 0.0f);
    world.StepBy(1.0f);
    world.StepBy(0.1f);
    EXPECT_NEAR(q[0], turn.x, 1e-6f);
    EXPECT_NEAR(q[3], turn.w, 1e-6f);
}

TEST_F(TweenTest, TwoAdditiveTweensOnOneFloatAddUpAndWriteNoFinal)
{
    value = 1.0f;
    Tween* one = ValueTween(object, &value, 1.0f, 1.0f, TweenType::AddBy);
    one->Start();
    Tween* two = ValueTween(object, &value, 2.0f, 1.0f, TweenType::AddBy);
    two->Start();
    for (int i = 0; i < 4; ++i)
        world.StepBy(0.25f);
    // 1 + 1 + 2 = 4. Each tween adds just its change since the last frame. If one wrote its own
    // final value on finishing, say 1 + 1 = 2, it would wipe out the other's share.
    EXPECT_FLOAT_EQ(value, 4.0f);
    world.StepBy(0.25f);
    world.StepBy(0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, AdditiveTweensReachExactlyTheirEndHoweverTheFramesFall)
{
    struct Case
    {
        int type;
        float amount;
        float duration;
        int ease;
    };
    for (const Case& c : {Case{TweenType::AddBy, 1.0f, 1.0f, EaseType::Linear},
                          Case{TweenType::AddBy, -3.7f, 0.45f, EaseType::QuadInOut},
                          Case{TweenType::AddTo, 12.3f, 0.7f, EaseType::SineOut},
                          Case{TweenType::AddBy, 0.1f, 1.0f / 7.0f, EaseType::BounceOut}})
    {
        value = 0.5f;
        Tween* tween = ValueTween(object, &value, c.amount, c.duration, c.type);
        tween->EaseType = c.ease;
        tween->Start();
        world.Step(120);
        const float end = c.type == TweenType::AddBy ? 0.5f + c.amount : c.amount;
        // Summed per-frame changes gather rounding error, yet the comparison is exact, so the last
        // change has to make up the difference. 1/7 s is about 8.6 frames, so that case ends
        // between two frames.
        EXPECT_EQ(value, end) << c.type << " " << c.amount;
        EXPECT_EQ(Live(), 0u);
    }
}

TEST_F(TweenTest, TypesWithoutACurveWriteTheDuration)
{
    for (int ease : {16, 17, 18, 22, 40})
    {
        Tween* tween = ValueTween(object, &value, 100.0f, 2.5f);
        tween->LoopType = LoopType::Loop;
        tween->EaseType = ease;
        tween->Start();
        world.Step();
        // For comparison, a linear curve from 0 would give about 0.67 after one frame, 100 / (2.5
        // * 60).
        EXPECT_FLOAT_EQ(value, 2.5f) << ease;
        tween->Remove();
    }
}

TEST_F(TweenTest, ARemovedTweenStopsWhereItIsAndCallsNothing)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 1.0f);
    tween->OnComplete = &Completed;
    tween->OnUpdate = &Updated;
    tween->Start();
    world.Step(30);
    const float held = value;
    calls.clear();
    tween->Remove();
    tween->Remove(); // twice in one frame: still deleted once
    world.Step(60);
    EXPECT_EQ(value, held);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, ATweenRemovedInTheFrameItFinishedIsDeletedOnce)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 0.0f);
    tween->OnComplete = [](GameObject* o) {
        TweenCmp* tweens = TweenWorld::TweensOf(o);
        // Removes the tween from inside its own completion, so it is both finished and removed in
        // one frame. Just one deletion may follow, or the memory would be freed twice.
        tweens->Tweens.front()->Remove();
    };
    tween->Start();
    world.Step(3);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TweenTest, ATweenMadeByACallbackRunsInTheSamePass)
{
    Tween* tween = ValueTween(object, &value, 1.0f, 0.0f);
    // Static because a lambda without captures can use it, and set again below because it outlives
    // a single run of the test.
    static float chained = 0.0f;
    chained = 0.0f;
    tween->OnComplete = [](GameObject* o) {
        Tween* next = ValueTween(o, &chained, 5.0f, 0.0f);
        next->Start();
    };
    tween->Start();
    // The callback lengthens the list while the update walks it. The new tween is reached in the
    // same pass and, lasting 0 s, finishes there.
    world.Step();
    EXPECT_EQ(chained, 5.0f);
}

TEST_F(TweenTest, TweensWhoseCallbacksStartEachOtherAdvanceAStepAFrameInsteadOfHangingIt)
{
    // Two zero-length tweens whose callbacks each start the other: a cycle a slow frame finishes at once.
    static int made = 0;
    static float cycled = 0.0f;
    made = 0;
    // A static pointer lets the lambda name itself as the next tween's callback.
    static void (*startNext)(GameObject*) = nullptr;
    startNext = [](GameObject* o) {
        ++made;
        Tween* next = ValueTween(o, &cycled, static_cast<float>(made), 0.0f);
        next->OnComplete = startNext;
        next->Start();
    };
    Tween* tween = ValueTween(object, &value, 1.0f, 0.0f);
    tween->OnComplete = startNext;
    tween->Start();
    world.Step();
    EXPECT_EQ(made, 2) << "the first tween's follower ran in the same pass; its own follower waits";
    // Each frame runs the waiting tween and the follower it makes, and leaves that one's follower
    // for the next frame: 2 + 3 * 2 = 8.
    world.Step(3);
    EXPECT_EQ(made, 8) << "two steps of the chain a frame";
    EXPECT_LE(Live(), 3u) << "finished tweens are deleted as the chain goes on";
}

TEST_F(TweenTest, ColumnMeshTweensDriveTheColumnsMeshPosition)
{
    Component* column = world.world.factory->CreateComponent("ColumnBehavior");
    ASSERT_NE(column, nullptr);
    object->AddComponent("ColumnBehavior", column);
    Tween* tween = CreateTween(object);
    tween->TweenType = TweenType::ColumnMeshBy;
    tween->Amounts["y"] = -4.0f;
    tween->Duration = 0.5f;
    tween->Start();
    // Start fills Targets with an address inside the column component, so read it after Start and
    // before the tween is deleted.
    float* mesh = tween->Targets.at("y");
    world.Step(40);
    EXPECT_EQ(*mesh, -4.0f);
    EXPECT_EQ(TweenWorld::TransformOf(object).position, glm::vec3(0.0f));
}

TEST(TweenEditorMode, TweensStartPausedAndAFinishedOneRewindsInsteadOfEnding)
{
    TweenWorld world(true);
    GameObject* object = world.Object("Edited");
    float value = 1.0f;
    calls.clear();
    Tween* tween = ValueTween(object, &value, 5.0f, 0.5f);
    tween->OnComplete = &Completed;
    tween->Start();
    EXPECT_TRUE(tween->Paused);
    world.Step(60);
    EXPECT_EQ(value, 1.0f);
    tween->Paused = false; // the editor link plays it
    // 30 frames fill 0.5 s and the 31st passes it. In the editor that rewinds: the value returns
    // to 1, and the tween stays in the list, paused and ready to play again.
    world.Step(31);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(tween->Paused);
    EXPECT_FALSE(tween->Finished);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TweenWorld::TweensOf(object)->Tweens.size(), 1u);
}
