/*
 * Checks how a path tween carries an object through a row of nodes: the spline between them,
 * segment timing, looping, closing the path, zero durations and editing in the editor. The
 * fixture's helper builds and starts a path; a test then steps the world by chosen times and reads
 * the object's transform. Completion is seen through a file-level flag, since the callback
 * captures nothing, and the fixture clears it first. Finishing spans two updates: one marks the
 * tween finished, the next calls back with the object on its end node.
 */
#include "tweens/Tween.h"

#include "core/EditorLink.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "tweens/PathNode.h"
#include "tweens/TweenWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
bool finished = false;

struct TweenPathTest : ::testing::Test
{
    TweenWorld world;
    GameObject* object = world.Object("Walker", glm::vec3(7.0f, 7.0f, 7.0f));
    Tween* tween = nullptr;

    TweenPathTest() { finished = false; }

    /// A path tween through nodes at these x, with these durations.
    Tween* Path(const std::vector<float>& xs, const std::vector<float>& durations, int ease = EaseType::PathSpline)
    {
        tween = CreateTween(object);
        // Walks xs and indexes durations alongside, so durations needs at least as many entries.
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            auto* node = new PathNode();
            node->transform.position = glm::vec3(xs[i], 1.0f, 2.0f);
            node->transform.scale = glm::vec3(2.0f);
            node->Duration = durations[i];
            tween->AddPathNode(node);
        }
        tween->EaseType = ease;
        tween->OnComplete = [](GameObject*) { finished = true; };
        tween->Start();
        return tween;
    }
    Transform& transform() { return TweenWorld::TransformOf(object); }
};
}

TEST_F(TweenPathTest, ASplineRunsThroughEveryNodeAndEndsOnTheLast)
{
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(tween->TweenType, TweenType::Path);
    // The first segment's leading control point is node 2, taken modulo the node count.
    const float expected[4] = {3.125f, 10.0f, 16.875f, 20.0f};
    // The numbers match a Catmull-Rom spline, whose midpoint is (9(b + c) - a - d) / 16. First
    // segment: (9(0 + 10) - 20 - 20) / 16 = 3.125. Second, with node 0 as the trailing point:
    // (9(10 + 20) - 0 - 0) / 16 = 16.875.
    for (float x : expected)
    {
        world.StepBy(0.5f);
        EXPECT_NEAR(transform().position.x, x, 1e-5f);
        EXPECT_FLOAT_EQ(transform().position.y, 1.0f);
        EXPECT_FLOAT_EQ(transform().scale.x, 2.0f);
    }
    // The fourth step left the time exactly on the last segment's duration, which does not finish
    // the path. This one passes it and sets Finished; the callback waits for one more.
    world.StepBy(0.5f);
    EXPECT_TRUE(tween->Finished);
    EXPECT_FALSE(finished);
    world.StepBy(0.5f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(transform().position, glm::vec3(20.0f, 1.0f, 2.0f));
}

TEST_F(TweenPathTest, ReturnToStartPointRunsBackToTheFirstNode)
{
    // Set after Start, so the flag is read while the path runs. It adds a closing segment from
    // node 2 to node 0, timed by node 2's duration, which an open path leaves unused.
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f})->ReturnToStartPoint = true;
    world.StepBy(1.0f);
    world.StepBy(1.0f);
    EXPECT_NEAR(transform().position.x, 20.0f, 1e-5f);
    world.StepBy(0.5f);
    EXPECT_EQ(tween->NodeIndex, 2);
    EXPECT_LT(transform().position.x, 20.0f);
    world.StepBy(0.5f);
    EXPECT_NEAR(transform().position.x, 0.0f, 1e-5f);
    world.Step(2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(transform().position, glm::vec3(0.0f, 1.0f, 2.0f));
}

TEST_F(TweenPathTest, AtSixtyFramesASecondThePathTakesTheSumOfItsSegmentDurations)
{
    Path({0.0f, 10.0f, 20.0f, 5.0f}, {0.5f, 1.0f, 0.25f, 9.0f});
    int frames = 0;
    while (!finished && frames < 1000)
    {
        world.Step();
        ++frames;
        ASSERT_TRUE(std::isfinite(transform().position.x));
    }
    // 1.75 s of segments (the last node's duration is not used), the finishing frame, and the snap.
    EXPECT_NEAR(frames, 105 + 2, 1);
    EXPECT_EQ(transform().position, glm::vec3(5.0f, 1.0f, 2.0f));
}

TEST_F(TweenPathTest, ALoopingPathJumpsBackToItsFirstNodeAndNeverFinishes)
{
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f})->LoopType = LoopType::Loop;
    world.StepBy(1.0f);
    world.StepBy(1.0f);
    world.StepBy(0.5f);
    // After 2 s the object stands on node 2. The jump takes no time, so the other 0.5 s falls in
    // the first segment again, at its midpoint.
    EXPECT_EQ(tween->NodeIndex, 0);
    EXPECT_NEAR(transform().position.x, 3.125f, 1e-5f);
    world.Step(600);
    EXPECT_FALSE(finished);
}

TEST_F(TweenPathTest, WithoutTheSplineEaseThePathNeverMovesYetSnapsToTheLastNode)
{
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f}, EaseType::Linear);
    world.StepBy(0.5f);
    world.StepBy(1.0f);
    world.StepBy(0.5f);
    // Two seconds use up both segments, yet the object still stands where it was made. The short
    // steps below finish the path.
    EXPECT_EQ(transform().position, glm::vec3(7.0f));
    world.StepBy(0.01f);
    world.StepBy(0.01f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(transform().position, glm::vec3(20.0f, 1.0f, 2.0f));
}

TEST_F(TweenPathTest, AnEmptyPathLeavesTheObjectWhereItIsAndNeverFinishes)
{
    tween = CreateTween(object);
    tween->TweenType = TweenType::Path;
    tween->EaseType = EaseType::PathSpline;
    tween->Start();
    world.Step(300);
    EXPECT_EQ(transform().position, glm::vec3(7.0f));
    EXPECT_FALSE(tween->Finished);
}

TEST_F(TweenPathTest, ANodeOfNoDurationHoldsThePathOnThatNodeWithoutDividingByZero)
{
    Path({0.0f, 10.0f, 20.0f, 30.0f}, {1.0f, 0.0f, 1.0f, 1.0f});
    world.StepBy(0.75f);
    world.StepBy(0.5f); // the excess would be divided by node 1's duration of 0
    // The first segment ends with 0.25 s to spare. That excess is dropped on reaching node 1, and
    // the path stays there although nodes 2 and 3 follow.
    EXPECT_EQ(tween->NodeIndex, 1);
    EXPECT_EQ(tween->Elapsed, 0.0f);
    EXPECT_NEAR(transform().position.x, 10.0f, 1e-5f);
    world.Step(300);
    EXPECT_NEAR(transform().position.x, 10.0f, 1e-5f);
    EXPECT_FALSE(finished);
}

TEST_F(TweenPathTest, ALongFrameAdvancesAtMostOneSegment)
{
    Path({0.0f, 10.0f, 20.0f, 30.0f}, {0.1f, 0.1f, 0.1f, 0.1f});
    world.StepBy(1.0f);
    EXPECT_EQ(tween->NodeIndex, 1);
    world.StepBy(1.0f);
    EXPECT_EQ(tween->NodeIndex, 2);
}

TEST_F(TweenPathTest, RotationsFollowTheSplineAtUnitLength)
{
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
    tween->Nodes[1]->transform.rotation = glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    // 120 frames cover both one-second segments, so the turned node is approached and left.
    // Blending quaternion components without normalising would shorten them between nodes.
    for (int frame = 0; frame < 120; ++frame)
    {
        world.Step();
        ASSERT_NEAR(glm::length(transform().rotation), 1.0f, 1e-5f);
    }
}

TEST_F(TweenPathTest, RemovingANodeKeepsTheOtherIndices)
{
    Path({0.0f, 10.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
    tween->RemoveNode(1);
    tween->RemoveNode(7);
    ASSERT_EQ(tween->Nodes.size(), 2u);
    EXPECT_EQ(tween->Nodes[0]->index, 0);
    EXPECT_EQ(tween->Nodes[1]->index, 2);
    auto* added = new PathNode();
    tween->AddPathNode(added);
    // The new index follows the highest one left. The node count would give 2, which a remaining
    // node already holds.
    EXPECT_EQ(added->index, 3);
}

TEST_F(TweenPathTest, ANodeAtTheCameraLiesTwoHundredUnitsAlongTheView)
{
    tween = CreateTween(object);
    Camera camera(1000.0f, 60.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -2.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.direction = glm::vec3(0.0f, 0.0f, -2.0f);
    tween->AddNodeInFrontOf(camera);
    ASSERT_EQ(tween->Nodes.size(), 1u);
    const PathNode& node = *tween->Nodes[0];
    EXPECT_EQ(tween->TweenType, TweenType::Path);
    // The direction has length 2, yet the node lies 200 units away and not 400, so the length is
    // divided out first.
    EXPECT_EQ(node.transform.position, glm::vec3(0.0f, 0.0f, -200.0f));
    EXPECT_EQ(node.transform.scale, glm::vec3(5.0f));
    EXPECT_EQ(node.Duration, 2.0f);
    EXPECT_EQ(node.transform.rotation.z, 1.0f);
    EXPECT_EQ(node.transform.rotation.w, 0.0f);
}

TEST(TweenPathEditor, ResetPutsThePathOnItsFirstNodePaused)
{
    TweenWorld world(true);
    GameObject* object = world.Object("Edited");
    Tween* tween = CreateTween(object);
    for (float x : {4.0f, 8.0f})
    {
        auto* node = new PathNode();
        node->transform.position.x = x;
        node->Duration = 0.5f;
        tween->AddPathNode(node);
    }
    tween->EaseType = EaseType::PathSpline;
    tween->Start();
    tween->Paused = false;
    world.Step(20);
    EXPECT_GT(TweenWorld::TransformOf(object).position.x, 4.0f);
    // 40 frames are about 0.67 s, past the single 0.5 s segment. Instead of completing, the tween
    // returns to node 0 and pauses.
    world.Step(20);
    EXPECT_TRUE(tween->Paused);
    EXPECT_EQ(tween->NodeIndex, 0);
    EXPECT_EQ(TweenWorld::TransformOf(object).position.x, 4.0f);
}

namespace
{
/// An editor link whose selection the test sets.
class SelectingLink : public EditorLink
{
public:
    void Init() override {}
    void Update() override {}
    void SendExit() override {}
    void SendObjectList() override {}
    void Select(int) override {}
    void Send(const std::string&) override {}
    GameObject* Selected() const override { return selected; }
    GameObject* selected = nullptr;
};

// A started path without nodes; it stays in the object's list because it never finishes.
Tween* EmptyPath(GameObject* object)
{
    Tween* tween = CreateTween(object);
    tween->TweenType = TweenType::Path;
    tween->EaseType = EaseType::PathSpline;
    tween->Start();
    return tween;
}
}

TEST(TweenPathEditor, TheXKeyAddsANodeToTheSelectedObjectsPathTweenOnly)
{
    TweenWorld world(true);
    GraphicsManager graphics(GraphicsManager::WithoutContext);
    graphics.GetCurrentCamera().eye = glm::vec3(1.0f, 2.0f, 3.0f);
    graphics.GetCurrentCamera().direction = glm::vec3(0.0f, 0.0f, 4.0f);
    InputManager input(true, nullptr);
    auto link = std::make_unique<SelectingLink>();
    // The engine takes over the link below, so this raw pointer is kept to change the selection
    // later. Don't use it once the link is reset.
    SelectingLink* selection = link.get();
    world.world.engine->editorLink = std::move(link);

    GameObject* chosen = world.Object("Chosen");
    GameObject* other = world.Object("Other");
    float value = 0.0f;
    // Created before the paths, so the key handling has to pass over a tween of another type.
    Tween* fade = ValueTween(chosen, &value, 1.0f, 1.0f);
    fade->Start();
    Tween* first = EmptyPath(chosen);
    Tween* second = EmptyPath(chosen);
    Tween* elsewhere = EmptyPath(other);
    selection->selected = chosen;

    // The high bit of a DirectInput key byte means the key is down. With previousKeys still clear,
    // this counts as a fresh press.
    input.keys[DIK_X] = 0x80;
    world.Step();
    ASSERT_EQ(first->Nodes.size(), 1u);
    EXPECT_EQ(first->Nodes[0]->transform.position, glm::vec3(1.0f, 2.0f, 203.0f));
    EXPECT_TRUE(second->Nodes.empty());
    EXPECT_TRUE(elsewhere->Nodes.empty());
    EXPECT_EQ(fade->TweenType, TweenType::ValueTo);
    EXPECT_TRUE(fade->Nodes.empty());

    input.previousKeys[DIK_X] = 0x80; // held: not triggered again
    world.Step();
    EXPECT_EQ(first->Nodes.size(), 1u);

    selection->selected = nullptr;
    // Makes the press fresh again, so the missing selection is what keeps a node from being added.
    input.previousKeys[DIK_X] = 0;
    world.Step();
    EXPECT_EQ(first->Nodes.size(), 1u);
    world.world.engine->editorLink.reset();
}
