/*
 * Checks how game objects are placed in a fixed-depth octree, and how view walks over that tree
 * mark nodes and collect shadow casters. The placement tests build objects through the fixture,
 * run world.Frame() so that they are initialised and inserted, and then compare both sides of the
 * relation: the leaf list in an object's Space and the object list in a leaf. Later movement takes
 * effect through world.transforms->Update(). The last two tests work out the expected leaves
 * independently, by a recursive cube query, and the final one also replays the order of the
 * objects within the leaves.
 */
#include "objects/Octree.h"

#include "graphics/Light.h"
#include "graphics/RenderableBase.h"
#include "objects/ComponentCreatorType.h"
#include "objects/GameObject.h"
#include "objects/Space.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/Geometry.h"
#include "physics/OBBShape.h"
#include "support/ObjectWorld.h"
#include "support/ProbeComponent.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace
{
// With a half size of 2500 the root cube spans about -2489 to 2511 in x. Tests place objects
// relative to this point because the first split planes cross here, so a small object on it
// touches all eight octants.
const glm::vec3 RootCentre(10.863f, 100.356f, -60.0315f);

// Gives the light walk a RenderableBase to find without drawing anything. Destroy() hands the
// component back to its pool and NewInstance() supplies another one; the remaining life-cycle
// methods have nothing to do.
class TestRenderable : public RenderableBase
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { ReturnToPool(this); }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new TestRenderable(); }
    const char* GetTypeName() const override { return "Renderable"; }
};

struct OctreeTest : ::testing::Test
{
    ObjectWorld world;
    // Owns the shapes that the CollisionCmp lists hold as plain pointers. The unique_ptr layer
    // matters: when this vector grows only the pointers move, so the addresses already handed out
    // stay valid.
    std::vector<std::unique_ptr<OBBShape>> shapes;
    OctreeTest()
    {
        world.factory->AddComponentCreator("CollisionCmp", new ComponentCreatorType<CollisionCmp>());
        world.factory->AddComponentCreator("Renderable", new ComponentCreatorType<TestRenderable>());
        // The tests depend only on whether an object has a PhysicsCmp, which selects the enlarged
        // cubes, so a probe under that name is enough.
        RegisterProbe("PhysicsCmp");
    }
    ~OctreeTest() override
    {
        // Members are destroyed in reverse order, so the shapes go before the world. Emptying the
        // lists here keeps the colliders from holding dangling pointers while the world is torn
        // down.
        for (GameObject* object : world.factory->LiveObjectsInIdOrder())
            if (auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp")))
                collision->shapes.clear();
    }
    // Builds an object but does not place it: callers run world.Frame() before they look at its
    // Space. A CollisionCmp among the extras also gets one box of scale 10 that follows the
    // object's Transform, and a test may still alter that box before the first frame.
    GameObject* Make(const std::string& name, const glm::vec3& position, std::initializer_list<const char*> extra = {})
    {
        GameObject* object = world.factory->NewGameObject(-1);
        object->Name = name;
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->position = position;
        object->AddComponent("Transform", transform);
        for (const char* component : extra)
            object->AddComponent(component, world.factory->CreateComponent(component));
        if (auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp")))
        {
            shapes.push_back(std::make_unique<OBBShape>());
            shapes.back()->transform = transform;
            shapes.back()->LocalSca = glm::vec3(10.0f);
            collision->shapes.push_back(shapes.back().get());
        }
        return object;
    }
    // Dereferences the result of has() unchecked, so the object must already have its Space, which
    // Make() does not add itself.
    static Space& SpaceOf(GameObject* object) { return *static_cast<Space*>(object->has("Space")); }
    // Descends from the root to the leaf around a point using the fixed child order. The
    // comparisons are strict, so a point exactly on a split plane goes to the lower side. For
    // RootCentre + 1000 on each axis the first index is 4 + 2 = 6. Bounds are not tested, so a
    // point outside the root still ends in some leaf.
    Octree* Leaf(const glm::vec3& point) const
    {
        Octree* node = world.spaces->GetRoot();
        while (!node->IsLeaf())
        {
            const int index = (point.z > node->centre.z ? 4 : 0) +
                              (point.y > node->centre.y ? (point.x > node->centre.x ? 2 : 3) : (point.x > node->centre.x ? 1 : 0));
            node = node->children[index];
        }
        return node;
    }
    static int CountNodes(const Octree* node)
    {
        int count = 1;
        if (!node->IsLeaf())
            for (const Octree* child : node->children)
                count += CountNodes(child);
        return count;
    }
};

// Fills six planes that accept the whole tree. A point counts as inside where the plane equation
// is not positive; here that means y between -1e6 and 1e6, far beyond the root cube. Tests then
// replace single planes to cut the view.
void FarPlanes(glm::vec4 planes[6])
{
    for (int i = 0; i < 6; ++i)
        planes[i] = glm::vec4(0.0f, i % 2 ? 1.0f : -1.0f, 0.0f, -1.0e6f);
}
}

TEST_F(OctreeTest, TheTreeHasFiveLevelsOfEightChildrenInTheFixedOrder)
{
    const Octree* root = world.spaces->GetRoot();
    // Five subdivisions below the root: 1 + 8 + 64 + 512 + 4096 + 32768 = 37449.
    EXPECT_EQ(CountNodes(root), 37449);
    EXPECT_EQ(root->halfSize, 2500.0f);
    const float h = 1250.0f;
    EXPECT_EQ(root->children[0]->centre, RootCentre + glm::vec3(-h, -h, -h));
    EXPECT_EQ(root->children[2]->centre, RootCentre + glm::vec3(h, h, -h));
    EXPECT_EQ(root->children[7]->centre, RootCentre + glm::vec3(-h, h, h));
    EXPECT_EQ(root->children[7]->parent, root);
    // Each level halves the size, so five steps down give 2500 / 32 = 78.125.
    EXPECT_EQ(root->children[3]->children[0]->children[0]->children[0]->children[0]->halfSize, 78.125f);
}

TEST_F(OctreeTest, AnObjectAtTheRootCentreStandsInTheEightLeavesThatMeetThere)
{
    GameObject* lava = Make("Lava", RootCentre);
    world.Frame();
    const Space& space = SpaceOf(lava);
    ASSERT_EQ(space.nodes.size(), 8u);
    for (const Octree* node : space.nodes)
    {
        EXPECT_TRUE(node->IsLeaf());
        EXPECT_EQ(node->objects, std::vector<GameObject*>{lava});
        // A leaf touching the root centre has its own centre half a cube away on each axis, at
        // 78.125 * 1.732 = 135.3. The bound of 140.6 admits those eight leaves and no others.
        EXPECT_LT(glm::length(node->centre - RootCentre), 78.125f * 1.8f);
    }
}

TEST_F(OctreeTest, DefaultBoxesAreLargerForNamesWithAnyLetterOfRock)
{
    struct Case
    {
        const char* name;
        float scale;
    };
    // One letter in either case is enough: "Door" has o and r, "kiln" has k, and "ROCK" is upper
    // case. "Lava" and "Tile" share no letter with the word and keep scale 1.
    const Case cases[] = {{"Door", 3.0f}, {"Lava", 1.0f}, {"kiln", 3.0f}, {"ROCK", 3.0f}, {"Tile", 1.0f}};
    for (const Case& c : cases)
    {
        GameObject* object = Make(c.name, glm::vec3(0.0f));
        world.Frame();
        ASSERT_NE(SpaceOf(object).defaultShape, nullptr) << c.name;
        EXPECT_EQ(SpaceOf(object).defaultShape->LocalSca, glm::vec3(c.scale)) << c.name;
    }
}

TEST_F(OctreeTest, AnObjectOutsideTheRootCubeIsInNoLeaf)
{
    GameObject* far = Make("Far", glm::vec3(9000.0f, 0.0f, 0.0f));
    world.Frame();
    EXPECT_TRUE(SpaceOf(far).nodes.empty());
}

TEST_F(OctreeTest, ARigidColliderUsesCubesEnlargedByAThird)
{
    // The leaf's face lies 78.125 from its centre, so the box sits 18.125 inside it and stays in
    // one leaf. Enlarged by a third, a neighbour's half size is 104.17 and reaches 26.04 past the
    // shared face, which covers the box centre.
    const glm::vec3 nearCorner = Leaf(RootCentre + glm::vec3(200.0f))->centre + glm::vec3(60.0f);
    GameObject* still = Make("Still", nearCorner, {"CollisionCmp"});
    GameObject* moving = Make("Moving", nearCorner, {"CollisionCmp", "PhysicsCmp"});
    world.Frame();
    EXPECT_EQ(SpaceOf(still).defaultShape, nullptr);
    EXPECT_GE(SpaceOf(moving).nodes.size(), SpaceOf(still).nodes.size());
    EXPECT_GT(SpaceOf(moving).nodes.size(), 1u);
    EXPECT_EQ(SpaceOf(still).nodes.size(), 1u);
}

TEST_F(OctreeTest, AMovedColliderIsReinsertedButATurnAloneIsNot)
{
    GameObject* box = Make("Box", RootCentre + glm::vec3(30.0f), {"CollisionCmp"});
    world.Frame();
    // Lets the transforms settle once before the snapshot, so that later differences come from the
    // changes made below.
    world.transforms->Update(1.0f / 60.0f);
    const std::vector<Octree*> before = SpaceOf(box).nodes;
    auto* transform = static_cast<Transform*>(box->has("Transform"));
    transform->rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    world.transforms->Update(1.0f / 60.0f);
    EXPECT_EQ(SpaceOf(box).nodes, before);
    // A thousand units is more than six leaf widths of 156.25, so the old and new leaves cannot
    // overlap. The box is the only object, which is why its former leaves must end up empty.
    transform->position += glm::vec3(1000.0f, 0.0f, 0.0f);
    world.transforms->Update(1.0f / 60.0f);
    ASSERT_FALSE(SpaceOf(box).nodes.empty());
    EXPECT_NE(SpaceOf(box).nodes, before);
    for (Octree* node : before)
        EXPECT_TRUE(node->objects.empty());
}

TEST_F(OctreeTest, RemovingFromALeafThatDoesNotHoldTheObjectReturnsFalse)
{
    GameObject* lava = Make("Lava", RootCentre);
    world.Frame();
    Octree* other = Leaf(RootCentre + glm::vec3(1000.0f));
    EXPECT_FALSE(other->Remove(lava));
    EXPECT_TRUE(other->objects.empty());
    EXPECT_TRUE(SpaceOf(lava).nodes.front()->Remove(lava));
}

TEST_F(OctreeTest, TheCameraWalkMarksVisibleNodesAndClearsSubtreesThatLeaveTheView)
{
    Octree* root = world.spaces->GetRoot();
    glm::vec4 planes[6];
    FarPlanes(planes);
    // Only the half of the tree up to the centre plane stays in view, so the leaves 500 to either
    // side get opposite results.
    planes[0] = glm::vec4(1.0f, 0.0f, 0.0f, -RootCentre.x);  // visible: x <= centre
    root->MarkVisible(planes, nullptr);
    Octree* west = Leaf(RootCentre - glm::vec3(500.0f, 0.0f, 0.0f));
    Octree* east = Leaf(RootCentre + glm::vec3(500.0f, 0.0f, 0.0f));
    EXPECT_TRUE(root->visible);
    EXPECT_TRUE(west->visible && west->visibleBefore);
    EXPECT_FALSE(east->visible);

    // The root ends 2500 from its centre, so this plane excludes the whole tree. The walk must
    // still go down once to clear the flags set by the previous walk.
    planes[0] = glm::vec4(-1.0f, 0.0f, 0.0f, RootCentre.x + 2600.0f);  // visible: x >= centre + 2600, nothing
    root->MarkVisible(planes, nullptr);
    EXPECT_FALSE(root->visible);
    EXPECT_FALSE(west->visible || west->visibleBefore);

    // A subtree outside in this walk and the last is not visited at all.
    west->visible = true;
    // The flag set by hand acts as a marker: it survives only if the walk stops at the root, which
    // was out of view both this time and the last.
    root->MarkVisible(planes, nullptr);
    EXPECT_TRUE(west->visible);
}

TEST_F(OctreeTest, TheLightWalkCollectsLeavesAndRenderablesAndLeavesTheFlagsAlone)
{
    GameObject* lamp = Make("Lamp", RootCentre, {"Renderable"});
    world.Frame();
    Octree* root = world.spaces->GetRoot();
    glm::vec4 planes[6];
    FarPlanes(planes);
    Light light;
    // Passing a light turns the walk into a collecting one: results go into the light's lists and
    // the visibility flags used by the camera walk stay as they were.
    root->MarkVisible(planes, &light);
    EXPECT_FALSE(root->visible);
    EXPECT_FALSE(root->visibleBefore);
    // The planes accept all 32768 leaves, yet just the eight holding the lamp are listed. The lamp
    // is met in each of them and still counts as one caster.
    EXPECT_EQ(light.shadowNodes.size(), 8u);
    ASSERT_EQ(light.shadowCasters.size(), 1u);
    EXPECT_EQ(static_cast<Component*>(*light.shadowCasters.begin()), lamp->has("Renderable"));
}

TEST_F(OctreeTest, EveryLightWalkListsEachCasterOnceWhateverWalkedBefore)
{
    // Each lamp stands in the eight leaves around the centre; the lights walk in turn, one twice over its
    // own lists, and a lamp that gains a renderable between walks gives it in the next.
    GameObject* first = Make("Lamp", RootCentre, {"Renderable"});
    GameObject* second = Make("Lamp", RootCentre + glm::vec3(0.5f), {"Renderable"});
    world.Frame();
    Octree* root = world.spaces->GetRoot();
    glm::vec4 planes[6];
    FarPlanes(planes);
    Light a, b;
    root->MarkVisible(planes, &a);
    root->MarkVisible(planes, &b);
    // The lists of the first light are not cleared before this second walk, so the sizes below
    // also show that repeating a walk adds no duplicates.
    root->MarkVisible(planes, &a);
    for (Light* light : {&a, &b})
    {
        EXPECT_EQ(light->shadowNodes.size(), 8u);
        ASSERT_EQ(light->shadowCasters.size(), 2u);
        EXPECT_EQ(light->shadowCasters.count(static_cast<RenderableBase*>(first->has("Renderable"))), 1u);
        EXPECT_EQ(light->shadowCasters.count(static_cast<RenderableBase*>(second->has("Renderable"))), 1u);
    }
    // Stored under a different component name, so the walk has to find renderables by more than
    // the key "Renderable". Three casters are then expected: two on the first lamp and one on the
    // second.
    first->AddComponent("RenderableExtra", world.factory->CreateComponent("Renderable"));
    b.shadowCasters.clear();
    b.shadowNodes.clear();
    root->MarkVisible(planes, &b);
    EXPECT_EQ(b.shadowCasters.size(), 3u);
    EXPECT_EQ(b.shadowCasters.count(static_cast<RenderableBase*>(first->has("RenderableExtra"))), 1u);
}

TEST_F(OctreeTest, TerminatingASpaceTakesTheObjectOutOfEveryLeaf)
{
    GameObject* lava = Make("Lava", RootCentre);
    world.Frame();
    // Copied because the Space goes away with its object, while the leaves belong to the tree and
    // can still be examined.
    const std::vector<Octree*> nodes = SpaceOf(lava).nodes;
    world.factory->DestroyGameObject(lava);
    world.Frame();
    for (Octree* node : nodes)
        EXPECT_TRUE(node->objects.empty());
    EXPECT_TRUE(world.spaces->GetSpaces().empty());
}

namespace
{
/// The leaves the insertion rule picks, walked with the shape-against-cube query itself.
void LeavesByQuery(const Octree* node, const std::vector<IShape*>& shapes, bool enlarged, std::vector<const Octree*>& out)
{
    // A leaf's half size of 78.125 becomes about 104.17 for a rigid collider. The early return
    // below loses no leaf, because an enlarged child still lies within its enlarged parent: with
    // parent half size H, it reaches H/2 + 2H/3 = 7H/6, less than 4H/3.
    const float half = enlarged ? node->halfSize * 1.3333334f : node->halfSize;
    if (!AnyShapeOverlapsCube(shapes, node->centre.x, node->centre.y, node->centre.z, half))
        return;
    if (node->IsLeaf())
    {
        out.push_back(node);
        return;
    }
    // Visiting children in index order fixes the order of the result, which the tests compare
    // element by element with the Space's own list.
    for (const Octree* child : node->children)
        LeavesByQuery(child, shapes, enlarged, out);
}
}

TEST_F(OctreeTest, MovedCollidersOfManyShapesAndSizesStandInTheLeavesTheCubeQueryPicks)
{
    // A fixed seed lets a failing layout be reproduced by running the same build again.
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 60; ++i)
    {
        // Around a point where eight leaves meet, some large enough to span several, some rigid.
        glm::vec3 at = RootCentre + glm::vec3(uniform(-200, 200), uniform(-200, 200), uniform(-200, 200));
        // Every third object is rigid and so is tested against enlarged cubes.
        GameObject* object = Make("Box" + std::to_string(i), at, i % 3 ? std::initializer_list<const char*>{"CollisionCmp"}
                                                                       : std::initializer_list<const char*>{"CollisionCmp", "PhysicsCmp"});
        auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
        // Every fifth box may reach scale 150, close to a leaf's width of 156.25; the others stay
        // at 10 or below. The change comes before the first frame, so the first insertion already
        // uses it.
        collision->shapes.front()->LocalSca = glm::vec3(uniform(0.5f, i % 5 ? 10.0f : 150.0f));
        if (i % 4 == 0)
        {
            // Every fourth object gets a second, offset and turned box on the same Transform, so
            // its leaves are the union of what two shapes touch.
            shapes.push_back(std::make_unique<OBBShape>());
            shapes.back()->transform = collision->shapes.front()->transform;
            shapes.back()->LocalPos = glm::vec3(uniform(-80, 80), 0, uniform(-80, 80));
            shapes.back()->LocalRot = glm::angleAxis(uniform(0, 6.28f), glm::vec3(0, 1, 0));
            collision->shapes.push_back(shapes.back().get());
        }
        objects.push_back(object);
    }
    // The factory initialises a batch of objects a frame.
    for (int frame = 0; frame < 4; ++frame)
        world.Frame();
    for (int frame = 0; frame < 3; ++frame)
    {
        for (GameObject* object : objects)
            static_cast<Transform*>(object->has("Transform"))->position += glm::vec3(uniform(-90, 90), 0, uniform(-90, 90));
        world.transforms->Update(1.0f / 60.0f);
        for (GameObject* object : objects)
        {
            auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
            std::vector<const Octree*> expected;
            LeavesByQuery(world.spaces->GetRoot(), collision->shapes, object->has("PhysicsCmp") != nullptr, expected);
            const auto& nodes = SpaceOf(object).nodes;
            ASSERT_EQ(std::vector<const Octree*>(nodes.begin(), nodes.end()), expected) << object->Name;
            // Guards the other direction: two shapes touching one leaf must still list the object
            // there once.
            for (const Octree* leaf : nodes)
                EXPECT_EQ(std::count(leaf->objects.begin(), leaf->objects.end(), object), 1) << object->Name;
        }
    }
}

namespace
{
/// Every leaf's object list, as the rule of taking a moved collider out and putting it back makes them.
struct LeafListModel
{
    // Holds the leaves that were occupied at the snapshot or entered since. A leaf that empties
    // keeps its entry, so it is still compared and must be empty in the tree too.
    std::map<const Octree*, std::vector<GameObject*>> leaves;
    std::map<GameObject*, std::vector<const Octree*>> nodesOf;

    // Copies the current state in child order, which makes each nodesOf list match the order
    // produced by LeavesByQuery().
    void Take(const Octree* node)
    {
        if (node->IsLeaf())
        {
            if (!node->objects.empty())
                leaves[node] = node->objects;
            for (GameObject* object : node->objects)
                nodesOf[object].push_back(node);
            return;
        }
        for (const Octree* child : node->children)
            Take(child);
    }
    // Removes the object everywhere before appending it, so it moves to the end even in leaves it
    // never left: {A, B, C} becomes {B, C, A} when A moves within the leaf.
    void Reinsert(GameObject* object, const std::vector<const Octree*>& now)
    {
        for (const Octree* node : nodesOf[object])
        {
            auto& listed = leaves[node];
            const auto found = std::find(listed.begin(), listed.end(), object);
            if (found != listed.end())
                listed.erase(found);
        }
        for (const Octree* node : now)
            leaves[node].push_back(object);
        nodesOf[object] = now;
    }
};
}

TEST_F(OctreeTest, MovedCollidersKeepEveryLeafInTheOrderOfTakingThemOutAndPuttingThemBack)
{
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 48; ++i)
    {
        // Near a point where eight leaves meet: small steps keep most in their leaves, some cross.
        glm::vec3 at = RootCentre + glm::vec3(uniform(-40, 40), uniform(-40, 40), uniform(-40, 40));
        GameObject* object = Make("Box" + std::to_string(i), at, i % 5 ? std::initializer_list<const char*>{"CollisionCmp"}
                                                                       : std::initializer_list<const char*>{"CollisionCmp", "PhysicsCmp"});
        auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
        collision->shapes.front()->LocalSca = glm::vec3(uniform(0.5f, 30.0f));
        if (i % 7 == 0)
        {
            shapes.push_back(std::make_unique<OBBShape>());
            shapes.back()->transform = collision->shapes.front()->transform;
            shapes.back()->LocalPos = glm::vec3(uniform(-20, 20), 0, uniform(-20, 20));
            collision->shapes.push_back(shapes.back().get());
        }
        objects.push_back(object);
    }
    for (int frame = 0; frame < 4; ++frame)
        world.Frame();
    // Any pending re-insertion has to happen before the snapshot, or the model would start from an
    // order the tree is about to change.
    world.transforms->Update(1.0f / 60.0f);
    LeafListModel model;
    model.Take(world.spaces->GetRoot());
    auto leavesOf = [&](GameObject* object) {
        auto* collision = static_cast<CollisionCmp*>(object->has("CollisionCmp"));
        std::vector<const Octree*> found;
        LeavesByQuery(world.spaces->GetRoot(), collision->shapes, object->has("PhysicsCmp") != nullptr, found);
        return found;
    };
    for (int frame = 0; frame < 40; ++frame)
    {
        std::vector<GameObject*> moved;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            auto* transform = static_cast<Transform*>(objects[i]->has("Transform"));
            if ((i + frame) % 3 == 0)
                continue;   // stands still this frame
            // Growth must cause re-insertion just as movement does. This happens in frames 8, 17,
            // 26 and 35, so an affected object ends at about 1.5^4 = 5.06 times its scale.
            if (frame % 9 == 8 && i % 4 == 0)
                transform->scale *= 1.5f;
            else
                transform->position += glm::vec3(uniform(-4, 4), uniform(-4, 4), uniform(-4, 4));
            moved.push_back(objects[i]);
        }
        if (frame == 20)
        {
            // A body given to a collider later: its cubes are enlarged from its next insertion on.
            objects[1]->AddComponent("PhysicsCmp", world.factory->CreateComponent("PhysicsCmp"));
        }
        world.transforms->Update(1.0f / 60.0f);
        // The transform list is in Init order, which is the objects' order here.
        for (GameObject* object : moved)
            model.Reinsert(object, leavesOf(object));
        if (frame % 10 == 5)
        {
            // A re-insertion by the general path (a carried column) between two frames.
            SpaceOf(objects[2]).Reinsert();
            model.Reinsert(objects[2], leavesOf(objects[2]));
        }
        // Vector comparison checks order as well as content, so a shortcut that left an object in
        // its old position would fail here.
        for (const auto& [leaf, listed] : model.leaves)
            ASSERT_EQ(leaf->objects, listed) << "frame " << frame;
        for (GameObject* object : objects)
        {
            const auto& nodes = SpaceOf(object).nodes;
            ASSERT_EQ(std::vector<const Octree*>(nodes.begin(), nodes.end()), model.nodesOf[object]) << object->Name;
        }
    }
}
