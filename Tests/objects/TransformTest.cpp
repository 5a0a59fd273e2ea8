/*
 * Checks how Transform components turn local position, rotation and scale into world matrices, and
 * how they are read from XML and from editor text. The matrix tests build a small object tree,
 * trigger an update through a world frame, the root or a leaf, and compare with values composed by
 * hand. Rotation and translation pass from parent to child as one frame, while scale is multiplied
 * along the chain separately and applied last.
 */
#include "objects/Transform.h"

#include "objects/GameObject.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace
{
struct TransformTest : ::testing::Test
{
    ObjectWorld world;
    // Links parent and child both ways, so that an update can climb to the root as well as
    // descend. With the default sceneId of -1 the object takes no scene offset.
    GameObject* Make(const std::string& name, GameObject* parent, const glm::vec3& position, const glm::quat& rotation,
                     const glm::vec3& scale, int sceneId = -1)
    {
        GameObject* object = world.factory->NewGameObject(sceneId);
        object->Name = name;
        object->NeedSpace = false;
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->position = position;
        transform->rotation = rotation;
        transform->scale = scale;
        object->AddComponent("Transform", transform);
        if (parent)
        {
            object->Parent = parent;
            parent->Children.push_back(object);
        }
        return object;
    }
    // Call this only for an object that owns a Transform, such as one from Make.
    static Transform& Of(GameObject* object) { return *static_cast<Transform*>(object->has("Transform")); }
};

// Translation times rotation, without scale, so that frames can be chained without a parent's
// scale stretching a child's offset.
glm::mat4 Frame(const glm::vec3& p, const glm::quat& q) { return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q); }

void ExpectNear(const glm::mat4& actual, const glm::mat4& expected)
{
    // glm matrices are indexed by column first, then by row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
}
}

TEST_F(TransformTest, AChildsOffsetIsRotatedButNotScaledByItsParent)
{
    // A quarter turn about +Y carries (1, 0, 0) to (0, 0, -1), so the child lands at (5, 0, 0) +
    // (0, 0, -1) = (5, 0, -1). Had the parent's scale of 2 reached the offset, z would be -2.
    GameObject* parent = Make("P", nullptr, {5, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {2, 2, 2});
    GameObject* child = Make("C", parent, {1, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    world.Frame();
    Of(parent).UpdateMatrices();
    const glm::vec4 origin = Of(child).worldMatrix * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(origin.x, 5.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.z, -1.0f, 1e-5f);
    // The child's own axes do take the parent's scale: a unit step becomes 2 * 1 = 2 long.
    const glm::vec4 tip = Of(child).worldMatrix * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(glm::length(glm::vec3(tip - origin)), 2.0f, 1e-5f);
}

TEST_F(TransformTest, ThreeLevelsComposeThroughEachParentsFrame)
{
    const glm::vec3 p[3] = {{3, -1, 2}, {0, 4, 1}, {-2, 0.5f, 3}};
    const glm::quat q[3] = {glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))),
                            glm::angleAxis(-1.1f, glm::vec3(0, 0, 1)), glm::angleAxis(2.0f, glm::normalize(glm::vec3(1, 1, 1)))};
    // Scales multiply component by component, so the leaf ends with (0.5, 1, 2) * (1, 3, 1) * (2,
    // 2, 2) = (1, 6, 4).
    const glm::vec3 s[3] = {{2, 2, 2}, {1, 3, 1}, {0.5f, 1, 2}};
    GameObject* root = Make("Root", nullptr, p[0], q[0], s[0]);
    GameObject* middle = Make("Middle", root, p[1], q[1], s[1]);
    GameObject* leaf = Make("Leaf", middle, p[2], q[2], s[2]);
    world.Frame();
    Of(root).UpdateMatrices();

    const glm::mat4 rootFrame = Frame(p[0], q[0]);
    const glm::mat4 middleFrame = rootFrame * Frame(p[1], q[1]);
    const glm::mat4 leafFrame = middleFrame * Frame(p[2], q[2]);
    // glm::scale multiplies on the right, so the scale acts on local points before the frame turns
    // and moves them.
    ExpectNear(Of(root).worldMatrix, glm::scale(rootFrame, s[0]));
    ExpectNear(Of(middle).translationRotationMatrix, middleFrame);
    ExpectNear(Of(middle).worldMatrix, glm::scale(middleFrame, s[1] * s[0]));
    ExpectNear(Of(leaf).translationRotationMatrix, leafFrame);
    ExpectNear(Of(leaf).worldMatrix, glm::scale(leafFrame, s[2] * s[1] * s[0]));
}

TEST_F(TransformTest, UpdateFromRootRecomputesTheWholeHierarchy)
{
    GameObject* root = Make("Root", nullptr, {1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    GameObject* leaf = Make("Leaf", root, {1, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    // No frame has run, so this call alone must climb to the root and recompute downwards: (1, 2,
    // 3) + (1, 0, 0) = (2, 2, 3).
    Of(leaf).UpdateFromRoot();
    EXPECT_EQ(glm::vec3(Of(leaf).worldMatrix[3]), glm::vec3(2, 2, 3));
}

TEST_F(TransformTest, UpdateFromRootUnderAnAncestorWithoutTransformUsesTheChainBelowIt)
{
    // This object gets no Transform, so the chain starts at Middle: (1, 0, 0) + (0, 1, 0) = (1, 1,
    // 0).
    GameObject* bare = world.factory->NewGameObject(-1);
    GameObject* middle = Make("Middle", bare, {1, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    GameObject* leaf = Make("Leaf", middle, {0, 1, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    Of(leaf).UpdateFromRoot();
    EXPECT_EQ(glm::vec3(Of(leaf).worldMatrix[3]), glm::vec3(1, 1, 0));
}

TEST_F(TransformTest, TopLevelObjectsOfASceneAreShiftedByItsOffset)
{
    // Scene ids count from 1 in list order, so the offset belongs to the scene of id 3.
    TempFolder folder;
    XMLSerializer list(folder.Write("scenes.xml",
        "<Scene><Name string=\"a.xml\"/></Scene><Scene><Name string=\"b.xml\"/></Scene>"
        "<Scene><Name string=\"c.xml\"/><Offset X=\"10\" Y=\"0\" Z=\"5\"/></Scene>"),
                       XMLSerializer::Start::TopLevel);
    world.scenes->ReadScenes(list);
    ASSERT_NE(world.scenes->GetScene(3), nullptr);
    GameObject* inScene = Make("S", nullptr, {1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 3);
    GameObject* child = Make("C", inScene, {1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 3);
    GameObject* inLevel = Make("L", nullptr, {1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    world.Frame();
    // The offset is added to the position itself: (1, 2, 3) + (10, 0, 5) = (11, 2, 8). The child
    // keeps its local position, since its parent already carries the shift and adding it again
    // would move the child twice.
    EXPECT_EQ(Of(inScene).position, glm::vec3(11, 2, 8));
    EXPECT_EQ(Of(child).position, glm::vec3(1, 2, 3));
    EXPECT_EQ(Of(inLevel).position, glm::vec3(1, 2, 3));
}

TEST_F(TransformTest, TheLaterOfRotAndEulerWins)
{
    TempFolder folder;
    const std::string file = folder.Write("t.xml", R"(<dummy>
        <GameObject name="RotLast"><Transform><Euler X="0" Y="90" Z="0"/><Rot X="1" Y="0" Z="0" W="0"/><Sca X="2" Y="2" Z="2"/></Transform></GameObject>
        <GameObject name="EulerLast"><Transform><Rot X="1" Y="0" Z="0" W="0"/><Euler X="0" Y="90" Z="0"/><Pos Y="4"/></Transform></GameObject>
        <GameObject name="Empty"><Transform/></GameObject></dummy>)");
    XMLSerializer reader(file);
    world.factory->ReadGameObjects(reader, -1, nullptr);
    world.Frame();
    Transform& rotLast = Of(world.factory->FindGameObjectByName("RotLast"));
    EXPECT_EQ(rotLast.rotation.x, 1.0f);
    EXPECT_EQ(rotLast.scale, glm::vec3(2));
    Transform& eulerLast = Of(world.factory->FindGameObjectByName("EulerLast"));
    // Euler angles are in degrees: 90 about Y gives a quaternion with y = sin(45) = 0.7071068.
    EXPECT_NEAR(eulerLast.rotation.y, 0.7071068f, 1e-6f);
    // Pos names only Y, so X and Z read as 0.
    EXPECT_EQ(eulerLast.position, glm::vec3(0, 4, 0));
    Transform& empty = Of(world.factory->FindGameObjectByName("Empty"));
    EXPECT_EQ(empty.scale, glm::vec3(1));
    EXPECT_EQ(empty.rotation.w, 1.0f);
}

TEST_F(TransformTest, TheEditorTextRoundTripsAsFarAsTheTextKeepsValues)
{
    // glm::quat takes w first, whereas the text lists x, y, z, w; the one negative component
    // exposes a mix-up. The 0.00001 is too small for the text and comes out as 0.
    GameObject* object = Make("E", nullptr, {1.5f, -2.0f, 0.00001f}, glm::quat(0.5f, 0.5f, -0.5f, 0.5f), {3, 1, 0.25f});
    Transform& source = Of(object);
    const std::string text = source.GetEditorText();
    EXPECT_EQ(text, "TransformCmp#pos#1.5#-2#0#sca#3#1#0.25#rot#0.5#-0.5#0.5#0.5#");
    Transform target;
    // The offset skips the 13 characters of the leading tag, so parsing starts at "pos".
    target.ParseEditorText(static_cast<unsigned>(std::string("TransformCmp#").size()), text);
    EXPECT_EQ(target.position, glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(target.scale, source.scale);
    EXPECT_EQ(target.rotation, source.rotation);
}

TEST_F(TransformTest, ParseEditorTextSkipsUnknownTokens)
{
    Transform target;
    // Starting from 5 shows that "sca" is still read after the unknown "foo".
    target.scale = glm::vec3(5);
    target.ParseEditorText(0, "pos#1#2#3#foo#sca#1#1#1#");
    EXPECT_EQ(target.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(target.scale, glm::vec3(1, 1, 1));
}

TEST_F(TransformTest, OnlyTopLevelObjectsUpdateAndEveryFrameRefreshesTheMatrices)
{
    GameObject* root = Make("Root", nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    GameObject* child = Make("Child", root, {0, 1, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    world.Frame();
    Of(root).position = glm::vec3(4, 0, 0);
    // The moved root must reach the child's matrix within this one call: (4, 0, 0) + (0, 1, 0) =
    // (4, 1, 0).
    world.transforms->Update(1.0f / 60.0f);
    EXPECT_EQ(Of(root).previousPosition, glm::vec3(4, 0, 0));
    // The child's own position is (0, 1, 0), so a zero here shows that it was not updated on its
    // own.
    EXPECT_EQ(Of(child).previousPosition, glm::vec3(0));
    EXPECT_EQ(glm::vec3(Of(child).worldMatrix[3]), glm::vec3(4, 1, 0));
}

TEST_F(TransformTest, ShutdownTerminatesEveryListedTransform)
{
    Make("A", nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    Make("B", nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1});
    world.Frame();
    // Both transforms must be listed first, or an empty list after Shutdown would prove nothing.
    ASSERT_EQ(world.transforms->GetTransforms().size(), 2u);
    world.transforms->Shutdown();
    EXPECT_TRUE(world.transforms->GetTransforms().empty());
}
