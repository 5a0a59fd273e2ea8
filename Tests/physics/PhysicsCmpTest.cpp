/*
 * Checks how a PhysicsCmp turns forces into velocity and movement, when it falls asleep, how its
 * editor text is written and read, and what Terminate clears. Many tests update a bare body
 * without an owner, so only its own fields are looked at. Those that need a transform or a manager
 * build a PhysicsWorld and call InitObjects before they use the body.
 */
#include "PhysicsWorld.h"

#include "physics/ConstantForce.h"
#include "physics/Drag.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr float kStep = 1.0f / 60.0f;
} // namespace

TEST(Forces, EachForceAtFixedSteps)
{
    struct Case
    {
        const char* label;
        float mass;
        glm::vec3 velocity;
        // A factory rather than a finished force, so that a row creates its force only when its
        // own body is set up.
        std::function<Force*()> make;
        float dt;
        int steps;
        glm::vec3 expectedVelocity;
    };
    // Drag multiplies the velocity by coefficient * step, held between 0 and 1: 59 / 60 of 6 is
    // 5.9, and -5 becomes 0. Gravity adds its value times the step whatever the mass, so two steps
    // give -9.8 / 30. A constant force goes through the inverse mass and does nothing to a body of
    // mass 0.
    const Case cases[] = {
        {"drag keeps 59/60 a step", 1.0f, {6, 0, 0}, [] { return new Drag(59.0f); }, kStep, 1, {5.9f, 0, 0}},
        {"drag over three steps", 1.0f, {6, 0, 0}, [] { return new Drag(59.0f); }, kStep, 3,
         {6.0f * (59.0f / 60.0f) * (59.0f / 60.0f) * (59.0f / 60.0f), 0, 0}},
        // 59 * 0.08 would be 4.72: the factor is clamped at 1, so a long frame never speeds the body up.
        {"drag on a long frame", 1.0f, {6, 0, 0}, [] { return new Drag(59.0f); }, 0.5f, 1, {6, 0, 0}},
        {"negative drag stops", 1.0f, {6, 0, 0}, [] { return new Drag(-5.0f); }, kStep, 1, {0, 0, 0}},
        {"gravity ignores the mass", 5.0f, {0, 0, 0}, [] { return new Gravity(-9.8f); }, kStep, 2, {0, -9.8f / 30.0f, 0}},
        {"gravity on a mass-0 body", 0.0f, {0, 0, 0}, [] { return new Gravity(-9.8f); }, kStep, 1, {0, -9.8f / 60.0f, 0}},
        // Acceleration of inverse mass * force * step, applied for one step.
        {"constant force", 2.0f, {0, 0, 0}, [] { return new ConstantForce({0, 12, 0}); }, kStep, 1,
         {0, 0.5f * 12.0f * kStep * kStep, 0}},
        {"constant force on mass 0", 0.0f, {1, 0, 0}, [] { return new ConstantForce({0, 12, 0}); }, kStep, 1, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        PhysicsCmp body;
        body.SetMass(c.mass);
        body.velocity = c.velocity;
        body.AddForce(c.make());
        for (int i = 0; i < c.steps; ++i)
            body.Update(c.dt);
        EXPECT_NEAR(body.velocity.x, c.expectedVelocity.x, 1e-5f) << c.label;
        EXPECT_NEAR(body.velocity.y, c.expectedVelocity.y, 1e-5f) << c.label;
        // The acceleration is used up within a step. If it stayed, the forces of one frame would
        // count again in the next.
        EXPECT_EQ(body.acceleration, glm::vec3(0.0f)) << c.label;
    }
}

TEST(Forces, ApplyInIdOrderAcrossTheProgram)
{
    // Drag made before gravity scales the velocity first; made after, it scales the gravity too.
    PhysicsCmp dragFirst, gravityFirst;
    dragFirst.AddForce(new Drag(30.0f));
    dragFirst.AddForce(new Gravity(-6.0f));
    gravityFirst.AddForce(new Gravity(-6.0f));
    gravityFirst.AddForce(new Drag(30.0f));
    // Drag halves the velocity, 30 / 60 = 0.5, so 2 becomes 1, and gravity then takes off 6 / 60 =
    // 0.1. Were gravity added straight to the velocity before the drag, the result would be 1.9 *
    // 0.5 = 0.95 instead of 0.9.
    dragFirst.velocity = gravityFirst.velocity = glm::vec3(0, 2, 0);
    dragFirst.Update(kStep);
    gravityFirst.Update(kStep);
    EXPECT_NEAR(dragFirst.velocity.y, 1.0f - 0.1f, 1e-5f);
    // Gravity adds to the acceleration, which is only applied after every force: the same result.
    EXPECT_NEAR(gravityFirst.velocity.y, 1.0f - 0.1f, 1e-5f);
    // Ids come from one count shared by all bodies, and the map is sorted by them. The drag of the
    // first body was made before the gravity of the second, so its id is smaller.
    EXPECT_LT(dragFirst.forces.begin()->first, gravityFirst.forces.begin()->first);
    EXPECT_EQ(dragFirst.forces.begin()->second->GetName(), "Drag");
    EXPECT_EQ(gravityFirst.forces.begin()->second->GetName(), "Gravity");
}

TEST(PhysicsCmp, StepTimeAndMeasuredVelocity)
{
    struct Case
    {
        float dt;
        float expectedMove;
    };
    // The step is held between 0.01 and 0.08: a dt of 0 still moves the body by 0.03, and 0.5
    // moves it by only 0.24. Values in between are used as they are.
    const Case cases[] = {{0.0f, 0.01f * 3.0f}, {0.5f, 0.08f * 3.0f}, {kStep, kStep * 3.0f}, {0.05f, 0.15f}};
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        GameObject* object = world.NewObject("Body", {1, 2, 3});
        PhysicsCmp* body = world.AddBody(object, {});
        body->velocity = glm::vec3(3, 0, 0);
        world.InitObjects();
        body->Update(c.dt);
        EXPECT_NEAR(PhysicsWorld::TransformOf(object)->position.x, 1.0f + c.expectedMove, 1e-5f) << c.dt;
        // The measured velocity is the distance moved divided by the limited step, not by the dt
        // passed in. With dt 0.5 that is 0.24 / 0.08 = 3.
        EXPECT_NEAR(body->measuredVelocity.x, 3.0f, 1e-4f) << c.dt;
        EXPECT_EQ(body->previousPosition, glm::vec3(1, 2, 3));
    }
}

TEST(PhysicsCmp, Sleep)
{
    struct Case
    {
        const char* label;
        bool canSleep;
        glm::vec3 velocity;
        int steps;
        bool awake;
        float timer;
    };
    // The waking step sets the timer to 1.5 and counts as one of the steps. After 31 steps, 30
    // slow ones have taken off 30 / 60 = 0.5, which leaves 1.0. The timer needs 90 slow steps to
    // run out, so 92 steps leave one to spare for rounding, and it stops at 0.
    const Case cases[] = {
        {"a fresh body starts asleep", true, {0, 0, 0}, 0, false, 0.0f},
        {"moving faster than 0.5 keeps 1.5 s", true, {0.6f, 0, 0}, 10, true, 1.5f},
        {"slow body counts down", true, {0.4f, 0, 0}, 31, true, 1.0f},
        {"slow body asleep after 1.5 s", true, {0.4f, 0, 0}, 92, false, 0.0f},
        {"CanSleep false never sleeps", false, {0, 0, 0}, 200, true, 1.5f},
    };
    for (const Case& c : cases)
    {
        PhysicsCmp body;
        body.SetMass(1.0f);
        body.CanSleep = c.canSleep;
        // Wake it as a push would, then let it run at the given speed.
        if (c.steps > 0)
        {
            body.velocity = glm::vec3(10, 0, 0);
            body.Update(kStep);
            body.velocity = c.velocity;
        }
        // Starts at 1 because the waking step has already run. With 0 steps neither part runs and
        // the body stays as it was made.
        for (int i = 1; i < c.steps; ++i)
            body.Update(kStep);
        EXPECT_EQ(body.IsAwake(), c.awake) << c.label;
        EXPECT_NEAR(body.sleepTimer, c.timer, 1e-4f) << c.label;
    }
}

TEST(PhysicsCmp, EditorTextKeepsInverseMassWithMass)
{
    PhysicsCmp body;
    body.SetMass(2.0f);
    Drag* drag = new Drag(59.0f);
    body.AddForce(drag);
    // The id depends on how many forces earlier tests have made, so it is read here and not
    // written into the expected text.
    std::string id = std::to_string(drag->id);
    EXPECT_EQ(body.GetEditorText(), "PhysicsCmp#friction#0.84#restitution#0.2#mass#2#invmass#0.5#Force#Drag#" + id +
                                        "#dragCoef#59#");
    // Fields may be left out or come in another order. The given invmass of 9 loses to 1 / 4 from
    // the mass. A known force id changes that force in place, id 0 adds a new force of the named
    // type, and an id the body does not have adds nothing, which leaves three forces.
    body.ParseEditorText("PhysicsCmp#mass#4#invmass#9#friction#0.5#Force#" + id + "#dragCoef#30#Force#0#Gravity#-9.8#"
                         "Force#0#ConstantForce#1#2#3#Force#999999#Drag#7#end#");
    EXPECT_FLOAT_EQ(body.mass, 4.0f);
    EXPECT_FLOAT_EQ(body.inverseMass, 0.25f);
    EXPECT_FLOAT_EQ(body.friction, 0.5f);
    EXPECT_FLOAT_EQ(drag->coefficient, 30.0f);
    ASSERT_EQ(body.forces.size(), 3u);
    // The added forces have later ids than the drag, so they follow it in the map in the order of
    // the text.
    auto it = body.forces.begin();
    ++it;
    EXPECT_EQ(it->second->GetName(), "Gravity");
    EXPECT_FLOAT_EQ(static_cast<Gravity*>(it->second)->value, -9.8f);
    ++it;
    EXPECT_EQ(it->second->GetName(), "ConstantForce");
    EXPECT_EQ(static_cast<ConstantForce*>(it->second)->force, glm::vec3(1, 2, 3));
}

TEST(PhysicsCmp, TerminateLeavesTheManagerAndZeroesTheMotion)
{
    PhysicsWorld world;
    GameObject* object = world.NewObject("Body", {1, 2, 3});
    BodySettings settings;
    settings.gravity = -9.8f;
    settings.velocity = glm::vec3(1, 0, 0);
    PhysicsCmp* body = world.AddBody(object, settings);
    world.InitObjects();
    ASSERT_EQ(world.physics->bodies.size(), 1u);
    // The body took its position from the transform during InitObjects.
    EXPECT_EQ(body->position, glm::vec3(1, 2, 3));
    // Called directly on the component, while the object still owns it.
    body->Terminate();
    EXPECT_TRUE(world.physics->bodies.empty());
    EXPECT_TRUE(body->forces.empty());
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
    EXPECT_EQ(body->inverseMass, 0.0f);
    world.physics->AddBody(body); // the factory's shutdown terminates it again
}
