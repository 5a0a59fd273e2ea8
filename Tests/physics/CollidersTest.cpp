/*
 * Checks the box-box and sphere-box colliders on bare shapes, with tables of placements and the
 * expected contacts. PlacedShape builds a shape and its world matrices, Collide adds a record to
 * each shape's list, and DeleteRecords frees them afterwards. Normals point from the second shape
 * to the first, so swapping the arguments flips them. Scale 1 means half extents of 1, which is
 * where the expected depths come from.
 */
#include "physics/CollisionResult.h"
#include "physics/OBBShape.h"
#include "physics/OBBtoOBB.h"
#include "physics/PhysicsCmp.h"
#include "physics/SphereShape.h"
#include "physics/SpheretoOBB.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <memory>

// Bare shapes without objects: with no transform a shape stands where its local placement puts it.
namespace
{
// UpdateWorldMatrices has to come after the three local fields are set, because the colliders work
// on the world placement; a later change to a local field would need another call.
template <class T>
std::unique_ptr<T> PlacedShape(const glm::vec3& pos, const glm::vec3& scale = glm::vec3(1.0f),
                               const glm::quat& rot = glm::quat(1, 0, 0, 0))
{
    auto shape = std::make_unique<T>();
    shape->LocalPos = pos;
    shape->LocalSca = scale;
    shape->LocalRot = rot;
    shape->UpdateWorldMatrices();
    return shape;
}

// Compares x, y and z only; where w matters it is checked separately.
void ExpectVec(const glm::vec4& actual, const glm::vec3& expected, const char* label)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

// Each record sits in one shape's list and its mirror in the other's, so walking both lists
// deletes each exactly once. Clearing the lists leaves no dangling pointers for the shapes'
// destructors.
void DeleteRecords(IShape& a, IShape& b)
{
    for (IShape* s : {&a, &b})
    {
        for (CollisionResult* r : s->contacts)
            delete r;
        s->contacts.clear();
    }
}
} // namespace

TEST(OBBtoOBB, ContactNormalPointsFromSecondToFirstWithDepth)
{
    const glm::quat turnY45 = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0));
    struct Case
    {
        const char* label;
        glm::vec3 posA, scaleA;
        glm::quat rotA;
        glm::vec3 posB, scaleB;
        bool touching;
        glm::vec3 normal;
        float depth;
    };
    // Depth is the sum of the half extents along the axis minus the distance of the centres: 1 + 1
    // - 1.5 = 0.5 for the first case. Faces that just touch give 0 and count as apart. For the
    // turned box the half width along x is 1.4142136, so 1.4142136 + 1 - 2.3142136 = 0.1.
    const Case cases[] = {
        {"a right of b", {1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true, {1, 0, 0}, 0.5f},
        {"a left of b", {-1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true, {-1, 0, 0}, 0.5f},
        {"a on top of a flat floor", {0, 1.9f, 0}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {10, 1, 10}, true, {0, 1, 0}, 0.1f},
        {"a below b", {0.2f, -1.8f, 0.1f}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true, {0, -1, 0}, 0.2f},
        {"apart along z", {0, 0, 2.01f}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, 0},
        {"faces just touching", {2, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}, 0},
        // Equal overlaps on x and y: the earlier axis (a.x) wins.
        {"equal overlap, first axis", {1.5f, 1.5f, 0}, {1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true, {1, 0, 0}, 0.5f},
        // A box turned 45 degrees about y, its corner pushed 0.1 into b's +x face; b's x axis is shallowest.
        {"turned box corner", {2.3142136f, 0, 0}, {1, 1, 1}, turnY45, {0, 0, 0}, {1, 1, 1}, true, {1, 0, 0}, 0.1f},
    };
    OBBtoOBB collider;
    for (const Case& c : cases)
    {
        auto a = PlacedShape<OBBShape>(c.posA, c.scaleA, c.rotA);
        auto b = PlacedShape<OBBShape>(c.posB, c.scaleB);
        ASSERT_EQ(collider.Collide(a.get(), b.get(), 1.0f / 60.0f, nullptr), c.touching) << c.label;
        // Separated boxes must leave no record behind, and there is nothing to delete before the
        // next case.
        if (!c.touching)
        {
            EXPECT_TRUE(a->contacts.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(a->contacts.size(), 1u) << c.label;
        ASSERT_EQ(b->contacts.size(), 1u) << c.label;
        CollisionResult* first = a->contacts[0];
        ExpectVec(first->normal, c.normal, c.label);
        EXPECT_NEAR(first->depth, c.depth, 1e-4f) << c.label;
        EXPECT_EQ(first->shapeA, a.get());
        EXPECT_EQ(first->shapeB, b.get());
        // The two records point at each other, so either side can reach its partner; they share
        // the depth and have opposite normals.
        EXPECT_EQ(first->mirror, b->contacts[0]);
        EXPECT_EQ(b->contacts[0]->mirror, first);
        ExpectVec(b->contacts[0]->normal, -c.normal, c.label);
        EXPECT_EQ(b->contacts[0]->depth, first->depth);
        // Box pairs leave the contact point at zero with w = 0, unlike sphere contacts, whose
        // point has w = 1.
        EXPECT_EQ(first->contactPoint, glm::vec4(0.0f));
        DeleteRecords(*a, *b);
    }
}

TEST(OBBtoOBB, PreTestCoversPreviousAndCurrentPositions)
{
    // Thin floor at y = 0; a box falling at 60 units/s moves 1 unit a step.
    struct Case
    {
        const char* label;
        float y;
        bool passes;
    };
    // The box and floor overlap while their centres are less than 1.05 apart in y. At y = 1.0 they
    // overlap now, but a step ago the box was at 2.0. At -1.1 they are apart, but it came from
    // -0.1. At 3.5 it came from 4.5, so neither position passes.
    const Case cases[] = {
        {"overlapping now, apart a step ago", 1.0f, true},
        {"apart now, overlapping a step ago", -1.1f, true},
        {"crossed the floor within the step", -1.5f, true},
        {"apart both times", 3.5f, false},
    };
    OBBtoOBB collider;
    PhysicsCmp falling;
    falling.SetMass(1.0f);
    falling.measuredVelocity = glm::vec3(0.0f, -60.0f, 0.0f);
    auto floor = PlacedShape<OBBShape>({0, 0, 0}, {10, 0.05f, 10});
    for (const Case& c : cases)
    {
        auto box = PlacedShape<OBBShape>({0, c.y, 0});
        // The shape holds a plain pointer to the body, which is declared outside the loop and so
        // outlives every box.
        box->body = &falling;
        EXPECT_EQ(collider.PreTest(box.get(), floor.get(), 1.0f / 60.0f), c.passes) << c.label;
        // The moving shape may come first or second, and the answer must not change.
        EXPECT_EQ(collider.PreTest(floor.get(), box.get(), 1.0f / 60.0f), c.passes) << c.label;
    }
}

TEST(SpheretoOBB, ContactTable)
{
    struct Case
    {
        const char* label;
        glm::vec3 centre;
        float radius;
        bool sphereFirst;
        bool touching;
        glm::vec3 normal;
        float depth;
        glm::vec3 point;
    };
    // The box is the unit cube at the origin (half extents 1).
    const Case cases[] = {
        {"above the top face", {0, 1.5f, 0}, 1.0f, true, true, {0, 1, 0}, 0.5f, {0, 1, 0}},
        {"box first: normal from sphere to box", {0, 1.5f, 0}, 1.0f, false, true, {0, -1, 0}, 0.5f, {0, 1, 0}},
        {"beside the +x face", {1.75f, 0.2f, -0.3f}, 1.0f, true, true, {1, 0, 0}, 0.25f, {1, 0.2f, -0.3f}},
        {"over an edge picks the nearer axis", {1.5f, 1.2f, 0}, 1.0f, true, true, {1, 0, 0}, 1.0f - 0.5385165f, {1, 1, 0}},
        {"out of reach", {0, 2.5f, 0}, 1.0f, true, false, {0, 0, 0}, 0, {0, 0, 0}},
        {"centre inside the box", {0, 0.5f, 0}, 1.0f, true, false, {0, 0, 0}, 0, {0, 0, 0}},
        {"grazing", {0, 2.0f, 0}, 1.0f, true, false, {0, 0, 0}, 0, {0, 0, 0}},
    };
    SpheretoOBB collider;
    for (const Case& c : cases)
    {
        auto sphere = PlacedShape<SphereShape>(c.centre);
        sphere->radius = c.radius;
        auto box = PlacedShape<OBBShape>({0, 0, 0});
        // One branch needs the cast because pointers to two different derived classes have no
        // common type in a conditional expression.
        IShape* a = c.sphereFirst ? static_cast<IShape*>(sphere.get()) : box.get();
        IShape* b = c.sphereFirst ? static_cast<IShape*>(box.get()) : sphere.get();
        // PreTest must pass in every row, even for the sphere out of reach, so the decision is
        // left to Collide.
        ASSERT_TRUE(collider.PreTest(a, b, 1.0f / 60.0f));
        ASSERT_EQ(collider.Collide(a, b, 1.0f / 60.0f, nullptr), c.touching) << c.label;
        if (!c.touching)
            continue;
        CollisionResult* first = a->contacts.at(0);
        EXPECT_EQ(first->shapeA, a);
        ExpectVec(first->normal, c.normal, c.label);
        EXPECT_NEAR(first->depth, c.depth, 1e-4f) << c.label;
        ExpectVec(first->contactPoint, c.point, c.label);
        EXPECT_EQ(first->contactPoint.w, 1.0f);
        ExpectVec(b->contacts.at(0)->normal, -c.normal, c.label);
        DeleteRecords(*a, *b);
    }
}

TEST(SpheretoOBB, SphereRadiusIgnoresScalesWhileBoxGrowsWithThem)
{
    // The top face is 1.5 below the sphere's centre. A radius scaled by 4 would reach it, but the
    // plain radius of 1 does not, so no record is made.
    auto sphere = PlacedShape<SphereShape>({0, 2.5f, 0}, {4, 4, 4});
    sphere->radius = 1.0f;
    auto box = PlacedShape<OBBShape>({0, 0, 0});
    SpheretoOBB collider;
    EXPECT_FALSE(collider.Collide(sphere.get(), box.get(), 1.0f / 60.0f, nullptr));
    // With scale 2 the top face rises to y = 2, leaving a distance of 0.5 and a depth of 1 - 0.5 =
    // 0.5.
    auto bigBox = PlacedShape<OBBShape>({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(collider.Collide(sphere.get(), bigBox.get(), 1.0f / 60.0f, nullptr));
    EXPECT_NEAR(sphere->contacts.at(0)->depth, 0.5f, 1e-5f);
    DeleteRecords(*sphere, *bigBox);
}
