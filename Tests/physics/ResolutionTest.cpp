#include "PhysicsWorld.h"

#include "physics/CollisionResult.h"
#include "physics/SpheretoOBB.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr float kStep = 1.0f / 60.0f;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* label, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

/// Makes both bodies' last step look like the given measured velocities and wakes them.
void SetMotion(PhysicsCmp* body, const glm::vec3& measured)
{
    if (!body)
        return;
    body->measuredVelocity = measured;
    body->velocity = measured;
    body->sleepTimer = 1.5f;
}
} // namespace

TEST(OBBtoOBB, ResolutionWithRestitutionAndFriction)
{
    struct Case
    {
        const char* label;
        glm::vec3 posA;
        BodySettings bodyA;
        glm::vec3 measuredA;
        glm::vec3 posB;
        glm::vec3 scaleB;
        std::optional<BodySettings> bodyB;
        glm::vec3 measuredB;
        glm::vec3 expectedPosA;
        glm::vec3 expectedVelA;
        glm::vec3 expectedPosB;
    };
    BodySettings staticBody;
    staticBody.mass = 0.0f;
    staticBody.friction = 0.5f;
    BodySettings bouncy;
    bouncy.restitution = 0.5f;
    BodySettings light, heavy;
    light.mass = 1.0f;
    heavy.mass = 3.0f;
    const Case cases[] = {
        // Lifted by the full depth 0.1; the velocity keeps a fifth of its speed towards the floor, then one step.
        {"onto a floor without body", {0, 1.9f, 0}, {}, {0, -5, 0}, {0, 0, 0}, {10, 1, 10}, std::nullopt, {},
         {0, 2.0f - 1.0f * kStep, 0}, {0, -1, 0}, {0, 0, 0}},
        {"restitution one half", {0, 1.9f, 0}, bouncy, {0, -5, 0}, {0, 0, 0}, {10, 1, 10}, std::nullopt, {},
         {0, 2.0f - 2.5f * kStep, 0}, {0, -2.5f, 0}, {0, 0, 0}},
        // Sliding along +x: friction of both bodies (0.84 * 0.5) along the unit tangent of the staged velocity.
        {"sliding onto a static body", {0, 1.9f, 0}, {}, {3, -5, 0}, {0, 0, 0}, {10, 1, 10}, staticBody, {},
         {0.42f * kStep, 2.0f - 1.0f * kStep, 0}, {0.42f, -1, 0}, {0, 0, 0}},
        // Equal masses: the staged velocity of a is its own, p = -2, so it leaves upwards at 0.4; b stays still.
        {"equal masses", {0, 1.6f, 0}, light, {0, -2, 0}, {0, 0, 0}, {1, 1, 1}, light, {},
         {0, 1.8f + 0.4f * kStep, 0}, {0, 0.4f, 0}, {0, -0.2f, 0}},
        // The heavier body moves the larger share of the depth 0.4.
        {"masses one and three", {0, 1.6f, 0}, light, {}, {0, 0, 0}, {1, 1, 1}, heavy, {},
         {0, 1.7f, 0}, {0, 0, 0}, {0, -0.3f, 0}},
    };
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        GameObject* a = world.NewObject("A", c.posA);
        world.AddBox(a);
        world.AddBody(a, c.bodyA);
        GameObject* b = world.NewObject("B", c.posB);
        world.AddBox(b, c.scaleB);
        if (c.bodyB)
            world.AddBody(b, *c.bodyB);
        world.InitObjects();
        world.RefreshTransforms();
        SetMotion(PhysicsWorld::BodyOf(a), c.measuredA);
        SetMotion(PhysicsWorld::BodyOf(b), c.measuredB);
        world.collision->Detect();
        ASSERT_FALSE(PhysicsWorld::CollisionOf(a)->shapes.front()->contacts.empty()) << c.label;
        world.collision->Resolve();
        ExpectVec(PhysicsWorld::TransformOf(a)->position, c.expectedPosA, c.label);
        ExpectVec(PhysicsWorld::BodyOf(a)->velocity, c.expectedVelA, c.label);
        ExpectVec(PhysicsWorld::TransformOf(b)->position, c.expectedPosB, c.label);
        CollisionResult* record = PhysicsWorld::CollisionOf(a)->shapes.front()->contacts.front();
        EXPECT_TRUE(record->resolved) << c.label;
        EXPECT_TRUE(record->mirror->resolved) << c.label;
    }
}

TEST(SpheretoOBB, ResolutionTable)
{
    struct Case
    {
        const char* label;
        glm::vec3 centre;
        glm::vec3 measured;
        glm::vec3 expectedVel;
        glm::vec3 expectedPos;
    };
    const float r = 0.5f;
    const Case cases[] = {
        // Staged (0, 5, 0) along n = +y: half of q = (0, -5, 0) times e = 0.2; no tangential part.
        {"landing on the top face", {0, 1.4f, 0}, {0, -5, 0}, {0, -0.5f, 0}, {0, 1.5f - 0.5f * kStep, 0}},
        // Against the +x wall: friction takes 0.84 of the tangential (0, 2, 0), then the old vertical speed returns.
        {"sliding down a wall", {1.4f, 0, 0}, {-5, -2, 0}, {-0.5f, -2, 0}, {1.5f - 0.5f * kStep, -1.68f * kStep, 0}},
        // Staged speed above 18: no friction; the step runs without vertical speed, which comes back after it.
        {"too fast for friction", {1.4f, 0, 0}, {-20, -2, 0}, {-2, -2, 0}, {1.5f - 2.0f * kStep, 0, 0}},
    };
    for (bool boxFirst : {false, true})
        for (const Case& c : cases)
        {
            PhysicsWorld world;
            GameObject* ball = world.NewObject("Ball", c.centre);
            world.AddSphere(ball, r);
            world.AddBody(ball, {});
            GameObject* box = world.NewObject("Box", {0, 0, 0});
            world.AddBox(box);
            world.InitObjects();
            world.RefreshTransforms();
            SetMotion(PhysicsWorld::BodyOf(ball), c.measured);
            world.collision->Detect();
            IShape* sphereShape = PhysicsWorld::CollisionOf(ball)->shapes.front();
            IShape* boxShape = PhysicsWorld::CollisionOf(box)->shapes.front();
            ASSERT_EQ(sphereShape->contacts.size(), 1u) << c.label;
            SpheretoOBB collider;
            if (boxFirst)
                collider.Resolve(boxShape, sphereShape, boxShape->contacts.front(), kStep);
            else
                collider.Resolve(sphereShape, boxShape, sphereShape->contacts.front(), kStep);
            ExpectVec(PhysicsWorld::BodyOf(ball)->velocity, c.expectedVel, c.label);
            ExpectVec(PhysicsWorld::TransformOf(ball)->position, c.expectedPos, c.label);
            EXPECT_TRUE(sphereShape->contacts.front()->resolved) << c.label;
        }
}

TEST(SpheretoOBB, CentreInsideTheBoxGetsNoContact)
{
    PhysicsWorld world;
    GameObject* ball = world.NewObject("Ball", {0, 0.8f, 0});
    world.AddSphere(ball, 0.5f);
    world.AddBody(ball, {});
    GameObject* box = world.NewObject("Box", {0, 0, 0});
    world.AddBox(box);
    world.InitObjects();
    world.RefreshTransforms();
    SetMotion(PhysicsWorld::BodyOf(ball), {0, -5, 0});
    world.collision->Detect();
    EXPECT_TRUE(PhysicsWorld::CollisionOf(ball)->shapes.front()->contacts.empty());
}
