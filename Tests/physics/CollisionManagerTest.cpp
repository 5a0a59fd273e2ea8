/*
 * Checks which shape pairs get tested for collision, what contact records this leaves on both
 * sides, and how those records push objects apart. A test fills a PhysicsWorld, runs InitObjects,
 * RefreshTransforms and Detect in that order, and reads the contacts from the shapes. Where
 * positions matter, Resolve follows, as it works on the records Detect has left. The later tests
 * cover the removal of objects and components, the Space that comes with a collision component,
 * and debug drawing.
 */
#include "PhysicsWorld.h"

#include "core/ObjectAllocator.h"
#include "graphics/GraphicsManager.h"
#include "objects/Space.h"
#include "physics/CollisionResult.h"

#include <gtest/gtest.h>

namespace
{
/// Marks an object as moved by tweens: only its name in the component map matters to collision.
class TweenMarker : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { ReturnToPool(this); }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new TweenMarker(); }
    const char* GetTypeName() const override { return "TweenCmp"; }
};

// Adds up the contacts on this object's own shapes only. A touching pair leaves a record on both
// sides, so each of the two objects counts it once. The object must already have a CollisionCmp.
size_t ContactCount(GameObject* object)
{
    size_t count = 0;
    for (IShape* shape : PhysicsWorld::CollisionOf(object)->shapes)
        count += shape->contacts.size();
    return count;
}

// Two of these boxes stacked along y overlap while their centres are less than 2 apart, which is
// how the tests choose their depths. The awake flag has no effect without a body.
GameObject* Box(PhysicsWorld& world, const char* name, const glm::vec3& pos, bool body, bool awake = true)
{
    GameObject* object = world.NewObject(name, pos);
    world.AddBox(object);
    if (body)
    {
        BodySettings settings;
        // A new body that may sleep starts with its sleep timer at 0, which means asleep.
        // Forbidding sleep is what makes a body awake for the very first Detect.
        settings.canSleep = !awake;
        world.AddBody(object, settings);
    }
    return object;
}

// Detects once without a physics step, so the objects are still exactly where the test put them.
// Resolve is left to the caller, which can therefore look at the contacts before anything is
// pushed.
void InitAndDetect(PhysicsWorld& world)
{
    world.InitObjects();
    world.RefreshTransforms();
    world.collision->Detect();
}
} // namespace

TEST(CollisionManager, WhoStartsTests)
{
    struct Case
    {
        const char* label;
        bool bodyA, awakeA, tweenA, bodyB, awakeB;
        size_t expected;
    };
    // A sits 1.5 above B, so the boxes overlap by 0.5 in every row and only the flags decide the
    // count. A contact needs at least one side that has an awake body and no tween; the other side
    // may be static, asleep or tweened.
    const Case cases[] = {
        {"neither has a body", false, false, false, false, false, 0},
        {"an awake body meets a static box", true, true, false, false, false, 1},
        {"a sleeping body is only a candidate", true, false, false, false, false, 0},
        {"a sleeping body found by an awake one", true, false, false, true, true, 1},
        {"a tweened body never starts a test", true, true, true, false, false, 0},
        {"a tweened body is found by others", true, true, true, true, true, 1},
    };
    for (const Case& c : cases)
    {
        // A new world for each row keeps the shapes of one case out of the next.
        PhysicsWorld world;
        GameObject* a = Box(world, "A", {0, 1.5f, 0}, c.bodyA, c.awakeA);
        if (c.tweenA)
            a->AddComponent("TweenCmp", new TweenMarker());
        Box(world, "B", {0, 0, 0}, c.bodyB, c.awakeB);
        InitAndDetect(world);
        EXPECT_EQ(ContactCount(a), c.expected) << c.label;
    }
}

TEST(CollisionManager, PairsThatNeverCollide)
{
    PhysicsWorld world;
    GameObject* twoShapes = world.NewObject("TwoShapes", {0, 0, 0});
    world.AddBox(twoShapes);
    // This box is shifted by only 0.5 and so overlaps the first one, yet two shapes of the same
    // object must not produce a contact.
    world.AddBox(twoShapes, {1, 1, 1}, {0.5f, 0, 0});
    world.AddBody(twoShapes, {});
    GameObject* ballA = world.NewObject("BallA", {0, 20, 0});
    world.AddSphere(ballA, 1.0f);
    BodySettings awake;
    awake.canSleep = false;
    world.AddBody(ballA, awake);
    // The centres are 1 apart while the radii add up to 2, so the balls overlap and both are
    // awake. The zero below therefore shows that a sphere against a sphere leaves no contact.
    GameObject* ballB = world.NewObject("BallB", {0, 21, 0});
    world.AddSphere(ballB, 1.0f);
    world.AddBody(ballB, awake);
    // Wakes the object with two boxes, so that its zero contacts cannot be explained by sleep.
    PhysicsWorld::BodyOf(twoShapes)->CanSleep = false;
    InitAndDetect(world);
    EXPECT_EQ(ContactCount(twoShapes), 0u);
    EXPECT_EQ(ContactCount(ballA), 0u);
}

TEST(CollisionManager, TouchingPairIsRecordedAndResolvedOnce)
{
    PhysicsWorld world;
    GameObject* a = Box(world, "A", {0, 1.6f, 0}, true);
    GameObject* b = Box(world, "B", {0, 0, 0}, true);
    PhysicsWorld::BodyOf(b)->SetMass(3.0f);
    InitAndDetect(world);
    ASSERT_EQ(ContactCount(a), 1u);
    ASSERT_EQ(ContactCount(b), 1u);
    // The boxes overlap by 2 - 1.6 = 0.4, and the two moves of 0.1 and 0.3 add up to just that.
    // Resolving the mirrored record as well would push them further apart.
    world.collision->Resolve();
    EXPECT_NEAR(PhysicsWorld::TransformOf(a)->position.y, 1.7f, 1e-5f);
    EXPECT_NEAR(PhysicsWorld::TransformOf(b)->position.y, -0.3f, 1e-5f);
}

TEST(CollisionManager, OfContactsPushingOneWayOnlyTheDeepestIsResolvedInStableOrder)
{
    struct Case
    {
        const char* label;
        float leftTop, rightTop;
        const char* firstAfterSort;
        float expectedLift;
    };
    // The crate's underside is at 1.9 - 1 = 0.9, so tops at 1.0 and 1.1 give depths of 0.1 and
    // 0.2. The lift must be 0.2, the deeper one, and not the sum of 0.3. With both tops at 1.05
    // the depths tie at 0.15, and Left stays in front because it was found first.
    const Case cases[] = {
        {"right is deeper", 1.0f, 1.1f, "Right", 0.2f},
        {"left is deeper", 1.1f, 1.0f, "Left", 0.2f},
        {"equal depths keep the order found", 1.05f, 1.05f, "Left", 0.15f},
    };
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        GameObject* crate = world.NewObject("Crate", {0, 1.9f, 0});
        world.AddBox(crate, {2, 1, 1});
        world.AddBody(crate, {});
        GameObject* left = world.NewObject("Left", {-1.5f, c.leftTop - 1.0f, 0});
        world.AddBox(left);
        GameObject* right = world.NewObject("Right", {1.5f, c.rightTop - 1.0f, 0});
        world.AddBox(right);
        world.InitObjects();
        world.RefreshTransforms();
        // The crate may sleep and would start asleep, and the supports have no bodies, so without
        // a running timer nobody would start a test.
        PhysicsWorld::BodyOf(crate)->sleepTimer = 1.5f;
        world.collision->Detect();
        IShape* shape = PhysicsWorld::CollisionOf(crate)->shapes.front();
        ASSERT_EQ(shape->contacts.size(), 2u) << c.label;
        world.collision->Resolve();
        EXPECT_EQ(shape->contacts[0]->objectB->Name, c.firstAfterSort) << c.label;
        // The shallower contact counts as resolved too, although it adds nothing to the lift.
        EXPECT_TRUE(shape->contacts[1]->resolved) << c.label;
        EXPECT_NEAR(PhysicsWorld::TransformOf(crate)->position.y, 1.9f + c.expectedLift, 1e-4f) << c.label;
    }
}

TEST(CollisionManager, AFloorListedFirstPushesEveryObjectOnIt)
{
    PhysicsWorld world;
    GameObject* floor = world.NewObject("Floor", {0, 0, 0});
    world.AddBox(floor, {10, 1, 10});
    BodySettings immovable;
    // Mass 0 keeps the floor in place, so each box has to take the whole correction: 0.1 for Left
    // and 0.2 for Right.
    immovable.mass = 0.0f;
    immovable.canSleep = false;
    world.AddBody(floor, immovable);
    GameObject* left = Box(world, "Left", {-4, 1.9f, 0}, true);
    GameObject* right = Box(world, "Right", {4, 1.8f, 0}, true);
    InitAndDetect(world);
    // Both contacts sit on the floor's shape and push the same way, but against different objects.
    // Keeping only the deepest here would leave Left sunk in the floor.
    ASSERT_EQ(ContactCount(floor), 2u);
    world.collision->Resolve();
    EXPECT_NEAR(PhysicsWorld::TransformOf(left)->position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(PhysicsWorld::TransformOf(right)->position.y, 2.0f, 1e-4f);
}

TEST(CollisionManager, ContactQueriesByName)
{
    PhysicsWorld world;
    GameObject* player = Box(world, "Player", {0, 1.5f, 0}, true);
    GameObject* trigger = Box(world, "Trigger", {0, 0, 0}, false);
    world.AddCollision(trigger, false);
    // Lava overlaps the player by 0.5 along x, so the player has two contacts at once, one with a
    // detector and one with a solid box.
    GameObject* lava = Box(world, "Lava", {1.5f, 1.5f, 0}, false);
    InitAndDetect(world);
    CollisionCmp* collision = PhysicsWorld::CollisionOf(player);
    std::list<CollisionResult*> found;
    // GetCollisionsWith passes over the detector and leaves the list empty, whereas
    // FindCollisionWith does report it.
    EXPECT_FALSE(collision->GetCollisionsWith("Trigger", found));
    EXPECT_TRUE(found.empty());
    EXPECT_NE(collision->FindCollisionWith("Trigger"), nullptr);
    EXPECT_TRUE(collision->GetCollisionsWith("Lava", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front()->objectB, lava);
    // Object A of the player's own records carries the player's name.
    EXPECT_EQ(collision->FindCollisionWith("Player")->objectA, player);
    EXPECT_EQ(collision->FindCollisionWithObject(lava)->objectB, lava);
    EXPECT_EQ(collision->FindCollisionWith("Nobody"), nullptr);
    // The trigger's own side sees the player too, with the normal pointing from the player to it.
    CollisionResult* fromTrigger = PhysicsWorld::CollisionOf(trigger)->FindCollisionWith("Player");
    ASSERT_NE(fromTrigger, nullptr);
    EXPECT_NEAR(fromTrigger->normal.y, -1.0f, 1e-5f);
    // Records with a detector are never pushed apart.
    world.collision->Resolve();
    EXPECT_FALSE(fromTrigger->resolved);
}

TEST(CollisionManager, TerminatingOneSideRemovesTheMirror)
{
    PhysicsWorld world;
    GameObject* a = Box(world, "A", {0, 1.5f, 0}, true);
    GameObject* b = Box(world, "B", {0, 0, 0}, false);
    InitAndDetect(world);
    ASSERT_EQ(ContactCount(b), 1u);
    world.factory->DestroyGameObject(a);
    world.InitObjects();
    EXPECT_EQ(ContactCount(b), 0u);
    // Only B's shape and component may remain registered.
    EXPECT_EQ(world.collision->shapes.size(), 1u);
    EXPECT_EQ(world.collision->components.size(), 1u);
}

TEST(CollisionManager, CollisionComponentBringsItsOwnSpace)
{
    PhysicsWorld world;
    GameObject* object = world.NewObject("NoSpaceWanted", {0, 0, 0});
    // Set before the collision component is added, so the Space found below is there despite the
    // object's own setting.
    object->NeedSpace = false;
    world.AddBox(object);
    world.InitObjects();
    auto* space = static_cast<Space*>(object->has("Space"));
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->nodes.empty());
}

TEST(CollisionManager, DebugDrawQueuesShapeOutlines)
{
    // Declared before the world, so it is destroyed after it.
    GraphicsManager graphics;
    PhysicsWorld world;
    world.collision->debugDraw = true;
    Box(world, "Static", {0, 0, 0}, false);
    world.InitObjects();
    world.RefreshTransforms();
    world.collision->Update(0.0f);
    // A box has 12 edges with two end points each, which makes 24 queued points.
    ASSERT_EQ(graphics.linePoints3D.size(), 24u);
    EXPECT_EQ(graphics.lineColours3D.front(), glm::vec3(0, 0, 1));
}

TEST(CollisionManager, ComponentsFreedWithoutTerminateLeaveTheManagers)
{
    PhysicsWorld world;
    GameObject* a = Box(world, "A", {0, 1.5f, 0}, true);
    GameObject* b = Box(world, "B", {0, 0, 0}, false);
    InitAndDetect(world);
    ASSERT_EQ(ContactCount(b), 1u);
    for (const char* name : {"CollisionCmp", "PhysicsCmp"})
    {
        // The pointer is fetched before the map entry is erased, and the entry goes before the
        // component is destroyed, so the object never lists a freed component.
        Component* component = a->has(name);
        a->Components.erase(name);
        component->Destroy();
    }
    EXPECT_EQ(world.collision->components.size(), 1u);
    EXPECT_EQ(world.collision->shapes.size(), 1u);
    EXPECT_TRUE(world.physics->bodies.empty());
    EXPECT_EQ(ContactCount(b), 0u);
    // One more full step runs over what is left, which would touch any pointer to the freed
    // components that a manager still held.
    world.Step();
}
