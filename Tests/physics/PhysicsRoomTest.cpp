/*
 * Drops crates and a ball into a walled room, runs it for a fixed number of steps and checks that
 * everything has come to rest properly. The room is built once in code and once from a level file,
 * and both go through RunAndCheckRoom. That function finds the objects through the collision
 * manager and works out from their corners what each crate should be standing on, so no resting
 * heights are listed.
 */
#include "PhysicsWorld.h"

#include "objects/XMLSerializer.h"
#include "physics/ContactMath.h"
#include "physics/SphereShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The sample room run through the real physics and collision managers at the fixed step. The checks
// only look at the objects the world holds, so they hold whether the room comes from the file or code.
namespace
{
// Long enough for the highest crate to land and for its sleep timer to run out afterwards.
constexpr int kSteps = 600;

std::vector<GameObject*> ObjectsWithCollision(PhysicsWorld& world)
{
    std::vector<GameObject*> objects;
    for (CollisionCmp* component : world.collision->components)
        objects.push_back(component->owner);
    return objects;
}

// Walls have no body, so the body is checked for null first. An inverse mass of 0 marks a fixed
// support, and the shape type keeps the ball out. The object needs at least one shape.
bool IsDynamicBox(GameObject* object)
{
    PhysicsCmp* body = PhysicsWorld::BodyOf(object);
    CollisionCmp* collision = PhysicsWorld::CollisionOf(object);
    return body && body->inverseMass > 0.0f && collision->shapes.front()->GetType() == 1;
}

/// World-space vertical extent of an object's first shape.
void VerticalExtent(GameObject* object, float& bottom, float& top)
{
    // Uses the corners in world space, so the extent is also right for a turned box.
    BoxCorners corners = WorldCorners(PhysicsWorld::CollisionOf(object)->shapes.front()->worldMatrix);
    bottom = top = corners[0].y;
    for (const glm::vec3& c : corners)
    {
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
}

/// The top of the highest other box whose footprint covers the point below the object's centre.
float SupportTop(PhysicsWorld& world, GameObject* object)
{
    glm::vec3 centre = PhysicsWorld::TransformOf(object)->position;
    // Stays at -1e9 when nothing lies below, which makes the caller's comparison fail clearly.
    float bottom, top, best = -1e9f;
    VerticalExtent(object, bottom, top);
    for (GameObject* other : ObjectsWithCollision(world))
    {
        IShape* shape = PhysicsWorld::CollisionOf(other)->shapes.front();
        if (other == object || shape->GetType() != 1)
            continue;
        // The footprint is the box's extent along the world axes, so for a turned box it is larger
        // than the real outline.
        BoxCorners corners = WorldCorners(shape->worldMatrix);
        glm::vec3 lo = corners[0], hi = corners[0];
        for (const glm::vec3& c : corners)
        {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        // The 0.1 allows for slight sinking but shuts out boxes beside or above the object. Under
        // Crate_OnHighPedestal both the floor, with its top at 0.5, and the pedestal, at 2.5,
        // qualify, and the higher one wins.
        if (centre.x >= lo.x && centre.x <= hi.x && centre.z >= lo.z && centre.z <= hi.z && hi.y <= bottom + 0.1f)
            best = std::max(best, hi.y);
    }
    return best;
}

// Returns nothing because the fatal ASSERT macros need a void function. Such a failure leaves only
// this function.
void RunAndCheckRoom(PhysicsWorld& world)
{
    world.InitObjects();
    GameObject* ball = world.factory->FindGameObjectByName("Ball");
    ASSERT_NE(ball, nullptr);
    float ballStart = PhysicsWorld::TransformOf(ball)->position.y;
    float lowestBall = ballStart, highestAfterBounce = -1e9f;
    for (int i = 0; i < kSteps; ++i)
    {
        world.Step();
        float y = PhysicsWorld::TransformOf(ball)->position.y;
        // The ball's centre rests at 0.5 + 0.5 = 1.0. A rise counts as a bounce only once the ball
        // has been below 1.1, so its starting height of 5 is never taken for one.
        if (y < lowestBall)
            lowestBall = y;
        else if (lowestBall < 1.1f)
            highestAfterBounce = std::max(highestAfterBounce, y);
    }
    std::vector<GameObject*> objects = ObjectsWithCollision(world);
    int crates = 0;
    for (GameObject* object : objects)
    {
        if (!IsDynamicBox(object))
            continue;
        ++crates;
        PhysicsCmp* body = PhysicsWorld::BodyOf(object);
        float bottom, top;
        VerticalExtent(object, bottom, top);
        float support = SupportTop(world, object);
        EXPECT_NEAR(bottom, support, 0.02f) << object->Name << " rests on what is below it";
        EXPECT_FALSE(body->IsAwake()) << object->Name << " falls asleep";
        EXPECT_LT(glm::length(body->measuredVelocity), 0.5f) << object->Name;
    }
    // Keeps the checks above from passing simply because no crate was found.
    EXPECT_EQ(crates, 6);
    // No two boxes sink into each other by more than a step's settling.
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j)
        {
            // Fixed pieces are compared as well. They are laid out to meet exactly, such as the
            // floor's top and the pedestals' undersides at 0.5, so only a depth above 0.02 is a
            // failure.
            IShape* a = PhysicsWorld::CollisionOf(objects[i])->shapes.front();
            IShape* b = PhysicsWorld::CollisionOf(objects[j])->shapes.front();
            if (a->GetType() != 1 || b->GetType() != 1)
                continue;
            BoxOverlap overlap = BoxBoxFaceOverlap(WorldCorners(a->worldMatrix), a->rotationTranslationMatrix,
                                                   WorldCorners(b->worldMatrix), b->rotationTranslationMatrix);
            EXPECT_FALSE(overlap.touching && overlap.depth > 0.02f)
                << objects[i]->Name << " inside " << objects[j]->Name << " by " << overlap.depth;
        }
    // The ball bounced back up well above the floor and ends on it, never inside.
    EXPECT_GT(highestAfterBounce, 2.0f);
    float ballY = PhysicsWorld::TransformOf(ball)->position.y;
    EXPECT_GT(ballY, 1.0f - 0.02f);
    EXPECT_LT(ballY, 1.5f);
    // The ball falls about 4 units and lands at up to roughly 8.9 units per second, so it may dip
    // below its resting height within a step before it is pushed out. The limit allows 0.2 for
    // that.
    EXPECT_GT(lowestBall, 1.0f - 0.2f);
}

// One row of the room table. Without a body, the mass is not used.
struct RoomBox
{
    const char* name;
    glm::vec3 pos, half;
    glm::quat rot;
    float mass;     // 0: static support
    bool hasBody;
};

/// The same room as "PhysicsRoom.xml", made in code.
void BuildRoom(PhysicsWorld& world)
{
    const glm::quat none(1, 0, 0, 0);
    // Half sizes are given, so the floor's top is at 0.5 and the pedestals' tops are at 2.5 and
    // 1.5. Quaternions are written w first: Crate_Turned has cos 15° and sin 15° about y, a turn
    // of 30 degrees.
    const RoomBox boxes[] = {
        {"Floor", {0, 0, 0}, {12, 0.5f, 12}, none, 0, true},
        {"Pedestal_High", {-6, 1.5f, -6}, {1.5f, 1, 1.5f}, none, 0, true},
        {"Pedestal_Low", {6, 1, 6}, {1.5f, 0.5f, 1.5f}, none, 0, true},
        {"Wall_North", {0, 3, -12.5f}, {12, 2.5f, 0.5f}, none, 0, false},
        {"Wall_South", {0, 3, 12.5f}, {12, 2.5f, 0.5f}, none, 0, false},
        {"Wall_East", {12.5f, 3, 0}, {0.5f, 2.5f, 12}, none, 0, false},
        {"Wall_West", {-12.5f, 3, 0}, {0.5f, 2.5f, 12}, none, 0, false},
        {"Crate_OnHighPedestal", {-6, 6, -6}, {0.5f, 0.5f, 0.5f}, none, 1, true},
        {"Crate_OnLowPedestal", {6, 5, 6}, {0.75f, 0.5f, 0.75f}, none, 1, true},
        {"Crate_Centre", {0, 4, 0}, {1, 1, 1}, none, 1, true},
        {"Crate_Turned", {3, 7, -3}, {0.5f, 0.5f, 0.5f}, glm::quat(0.965926f, 0, 0.258819f, 0), 1, true},
        {"Crate_Flat", {-4, 3, 5}, {1.5f, 0.25f, 1}, none, 1, true},
        {"Crate_Heavy", {5, 9, -7}, {0.6f, 0.6f, 0.6f}, none, 4, true},
    };
    for (const RoomBox& box : boxes)
    {
        GameObject* object = world.NewObject(box.name, box.pos);
        PhysicsWorld::TransformOf(object)->rotation = box.rot;
        world.AddBox(object, box.half);
        if (!box.hasBody)
            continue;
        BodySettings body;
        body.mass = box.mass;
        // Fixed supports stay awake, while crates must be able to sleep, as the final check
        // expects it of them.
        body.canSleep = box.mass > 0.0f;
        // Gravity acts whatever the mass, so a floor of mass 0 would fall if it were given any.
        body.gravity = box.mass > 0.0f ? -9.8f : 0.0f;
        world.AddBody(object, body);
    }
    // RunAndCheckRoom looks the ball up by this name.
    GameObject* ball = world.NewObject("Ball", {-4, 5, -2});
    world.AddSphere(ball, 0.5f);
    BodySettings bounce;
    bounce.gravity = -9.8f;
    bounce.restitution = -1.6f;
    world.AddBody(ball, bounce);
}
} // namespace

TEST(PhysicsRoom, BuiltInCodeComesToRest)
{
    PhysicsWorld world;
    BuildRoom(world);
    RunAndCheckRoom(world);
}

TEST(PhysicsRoom, LevelFileComesToRest)
{
    PhysicsWorld world;
    XMLSerializer reader(std::string(OSTREL_GAME_DIR) + "/Assets/Levels/PhysicsRoom.xml");
    // Stops here if the file could not be read, before any objects are made from it.
    ASSERT_FALSE(reader.HasError());
    world.factory->ReadGameObjects(reader, -1, nullptr);
    RunAndCheckRoom(world);
}
