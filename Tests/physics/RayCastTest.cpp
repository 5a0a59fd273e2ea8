/*
 * Casts rays at small scenes of known boxes and compares the hit object, distance, point and
 * normal with values worked out by hand. RayWorld builds one scene with a lane for each situation,
 * and the tables choose a lane through the z of the ray's origin. The plain cast is called on the
 * world's collision manager, the filtered one on the class, with a component to exclude. Both take
 * the maximum distance by reference and shorten it to the hit. The remaining tests call the box
 * and plane intersections directly.
 */
#include "PhysicsWorld.h"

#include "physics/Geometry.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

namespace
{
/// Lanes of boxes along +x, each at its own z so the rays of one case do not meet another's boxes.
class RayWorld
{
public:
    RayWorld()
    {
        // The eighth turn about y points a corner of the box at rays coming along +x, so a hit
        // there shows that the box's own axes are used.
        GameObject* turned = world.NewObject("Turned", {10, 0, 0});
        PhysicsWorld::TransformOf(turned)->rotation = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0));
        world.AddBox(turned);
        world.AddBox(world.NewObject("Far", {15, 0, 20}));
        world.AddBox(world.NewObject("Near", {5, 0, 20}));
        GameObject* ghost = world.NewObject("Ghost", {5, 0, 40});
        world.AddBox(ghost);
        // AddBox sets the resolve flag to true, so it is cleared only after the box is in place.
        // AddCollision finds the component already there and changes just the flag.
        world.AddCollision(ghost, false);
        world.AddSphere(world.NewObject("Ball", {5, 0, 60}), 2.0f);
        world.AddBox(world.NewObject("Window", {5, 0, 80}));
        world.AddBox(world.NewObject("Wall", {15, 0, 80}));
        self = world.NewObject("Self", {5, 0, 100});
        world.AddBox(self);
        world.AddBox(world.NewObject("Target", {15, 0, 100}));
        // A flat box lying along x, for rays that run parallel to its faces.
        world.AddBox(world.NewObject("Plank", {10, 0, 120}), {5, 0.5f, 0.5f});
        // The order matters: the objects become live, then their matrices take up the positions
        // and rotation set above, then detection runs over the finished scene before a ray is
        // cast.
        world.InitObjects();
        world.RefreshTransforms();
        world.collision->Detect();
    }
    PhysicsWorld world;
    // Its collision component is the one excluded in the filtered cases. One of those rays starts
    // at the centre of this object's box and must still reach Target behind it.
    GameObject* self = nullptr;
};
} // namespace

TEST(RayCast, NearestBoxFaceNormalAndDistance)
{
    RayWorld rays;
    // Sine and cosine of 45 degrees, the components of the turned box's face normals.
    const float s = 0.70710678f;
    struct Case
    {
        const char* label;
        glm::vec3 origin, direction;
        float distance;
        bool onlyResolving;
        bool filtered;
        const char* expected; // "" for a miss
        // On a miss this is the maximum distance passed in, since a miss leaves the distance as it
        // was.
        float expectedDistance;
        glm::vec3 expectedNormal;
    };
    // For the turned box the face with normal (-s, 0, s) lies 1 from the centre. The ray from (0,
    // 0, 0.3) starts 10.3 * s from the centre along that normal and closes s per unit, so it hits
    // after 10.3 - 1 / s = 8.8858. The z of 0.3 keeps it off the edge where two faces meet and the
    // normal would be ambiguous.
    const Case cases[] = {
        {"turned box hit on its turned face", {0, 0, 0.3f}, {1, 0, 0}, 100, true, false, "Turned", 8.8857864f, {-s, 0, s}},
        {"direction is normalised", {0, 0, 0.3f}, {7, 0, 0}, 100, true, false, "Turned", 8.8857864f, {-s, 0, s}},
        {"from above onto its top", {10, 10, 0}, {0, -1, 0}, 100, true, false, "Turned", 9.0f, {0, 1, 0}},
        {"the nearer of two boxes", {0, 0, 20}, {1, 0, 0}, 100, true, false, "Near", 4.0f, {-1, 0, 0}},
        {"from the far side", {30, 0, 20}, {-1, 0, 0}, 100, true, false, "Far", 14.0f, {1, 0, 0}},
        {"beyond the maximum distance", {0, 0, 20}, {1, 0, 0}, 3.9f, true, false, "", 3.9f, {9, 9, 9}},
        {"origin inside a box", {5, 0.5f, 20}, {1, 0, 0}, 100, true, false, "Near", 0.0f, {0, 0, 0}},
        {"non-resolving box skipped", {0, 0, 40}, {1, 0, 0}, 100, true, false, "", 100.0f, {9, 9, 9}},
        {"non-resolving box hit when asked", {0, 0, 40}, {1, 0, 0}, 100, false, false, "Ghost", 4.0f, {-1, 0, 0}},
        {"spheres are invisible", {0, 0, 60}, {1, 0, 0}, 100, false, false, "", 100.0f, {9, 9, 9}},
        {"plain cast hits a Window", {0, 0, 80}, {1, 0, 0}, 100, true, false, "Window", 4.0f, {-1, 0, 0}},
        {"filtered cast looks through a Window", {0, 0, 80}, {1, 0, 0}, 100, true, true, "Wall", 14.0f, {-1, 0, 0}},
        {"filtered cast skips its own box", {5, 0, 100}, {1, 0, 0}, 100, true, true, "Target", 9.0f, {-1, 0, 0}},
        {"horizontal ray along a plank", {0, 0.25f, 120}, {1, 0, 0}, 100, true, false, "Plank", 5.0f, {-1, 0, 0}},
        {"parallel ray above the plank", {0, 0.75f, 120}, {1, 0, 0}, 100, true, false, "", 100.0f, {9, 9, 9}},
    };
    CollisionCmp* excluded = PhysicsWorld::CollisionOf(rays.self);
    for (const Case& c : cases)
    {
        float distance = c.distance;
        // The nines match no expected hit, so they show whether a miss wrote to the outputs.
        glm::vec3 hitPoint(9, 9, 9);
        glm::vec4 normal(9, 9, 9, 9);
        IShape* hit = c.filtered
                          ? CollisionManager::RayCastFiltered(c.direction, c.origin, distance, hitPoint, normal, excluded,
                                                              c.onlyResolving)
                          : rays.world.collision->RayCast(c.direction, c.origin, distance, hitPoint, normal,
                                                          c.onlyResolving);
        std::string name = hit ? hit->Owner()->Name : "";
        EXPECT_EQ(name, c.expected) << c.label;
        EXPECT_NEAR(distance, c.expectedDistance, 1e-4f) << c.label;
        if (!hit)
        {
            EXPECT_EQ(hitPoint, glm::vec3(9, 9, 9)) << c.label;
            EXPECT_EQ(normal, glm::vec4(9, 9, 9, 9)) << c.label;
            continue;
        }
        // Distance is measured in world units along the unit direction: {7, 0, 0} must also give
        // 8.8858, not a seventh of it. For an origin inside a box the distance is 0, so the
        // expected point is the origin itself, and the normal is zero.
        glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.expectedDistance;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(hitPoint[i], expectedPoint[i], 1e-4f) << c.label;
            EXPECT_NEAR(normal[i], c.expectedNormal[i], 1e-4f) << c.label;
        }
        EXPECT_EQ(normal.w, 0.0f) << c.label;
    }
}

// The names to look through apply only when a component is excluded: with null the Window at x = 5
// is hit, though the filtered case above passes through it to the Wall.
TEST(RayCast, FilteredWithoutExcludedComponentIsThePlainCast)
{
    RayWorld rays;
    float distance = 100.0f;
    glm::vec3 hitPoint(0.0f);
    glm::vec4 normal(0.0f);
    IShape* hit = CollisionManager::RayCastFiltered({1, 0, 0}, {0, 0, 80}, distance, hitPoint, normal, nullptr, true);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Owner()->Name, "Window");
}

TEST(Geometry, RayAgainstTransformBox)
{
    PhysicsWorld world;
    GameObject* parent = world.NewObject("Parent", {0, 0, 0}, {2, 2, 2});
    GameObject* child = world.NewObject("Child", {10, 0, 0}, {1, 0.5f, 1});
    // The link is made by hand on both sides, before the refresh that works the parent's scale
    // into the child's matrices.
    child->Parent = parent;
    parent->Children.push_back(child);
    world.InitObjects();
    world.RefreshTransforms();
    struct Case
    {
        const char* label;
        glm::vec3 origin, direction;
        // The distance is the limit going in and the hit going out: the box starts at 8, so a
        // limit of 7 gives no hit and stays 7. The minimum rejects boxes behind the ray, such as
        // the one 8 to 12 units behind x = 20.
        float distance, minimum;
        bool hit;
        float expected;
    };
    // The child's box is centred at (10, 0, 0) with half extents (2, 1, 2): its scale times its parent's.
    const Case cases[] = {
        {"along x", {0, 0, 0}, {1, 0, 0}, 100, 0, true, 8.0f},
        {"above the box along x", {0, 1.5f, 0}, {1, 0, 0}, 100, 0, false, 100.0f},
        {"nearer than the running distance only", {0, 0, 0}, {1, 0, 0}, 7.0f, 0, false, 7.0f},
        {"box behind the minimum", {20, 0, 0}, {1, 0, 0}, 100, 0, false, 100.0f},
        {"straight down", {10, 5, 0}, {0, -1, 0}, 100, 0, true, 4.0f},
    };
    for (const Case& c : cases)
    {
        float distance = c.distance;
        EXPECT_EQ(RayAABBIntersect(*PhysicsWorld::TransformOf(child), c.direction, c.origin, distance, c.minimum), c.hit)
            << c.label;
        EXPECT_NEAR(distance, c.expected, 1e-4f) << c.label;
    }
}

// The plane faces +y and passes through (3, 2, 3), so t = (2 - 10) / direction.y. A plane behind
// the origin still counts as a hit with negative t, which a caller must check for itself. A slope
// of 0.009 against the plane is taken as parallel and leaves t at 42.
TEST(Geometry, RayAgainstPlane)
{
    struct Case
    {
        const char* label;
        glm::vec3 origin, direction;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {"straight down onto y = 2", {0, 10, 0}, {0, -1, 0}, true, 8.0f},
        {"plane behind the origin", {0, 10, 0}, {0, 1, 0}, true, -8.0f},
        {"almost parallel", {0, 10, 0}, {1, -0.009f, 0}, false, 42.0f},
    };
    for (const Case& c : cases)
    {
        float t = 42.0f;
        EXPECT_EQ(RayPlaneIntersect({0, 1, 0}, {3, 2, 3}, c.origin, c.direction, t), c.hit) << c.label;
        EXPECT_NEAR(t, c.t, 1e-4f) << c.label;
    }
}

// Names must match in full: a different case, an added digit or a trailing space makes the box
// solid again.
TEST(RayCast, FilteredCastLooksThroughExactlyTheFixedNames)
{
    struct Case
    {
        const char* name;
        bool ignored;
    };
    const Case cases[] = {{"Player", true},       {"Window", true},       {"Tower_Foso_Fill", true},
                          {"Fence", true},        {"Wardrobe", true},     {"window", false},
                          {"Player2", false},     {"Fence ", false}};
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        world.AddBox(world.NewObject(c.name, {5, 0, 0}));
        world.AddBox(world.NewObject("Backstop", {15, 0, 0}));
        // Stands behind the ray's origin, out of its way. It is needed only for its collision
        // component, because without one to exclude the names would not be looked through.
        GameObject* shooter = world.NewObject("Shooter", {-20, 0, 0});
        world.AddBox(shooter);
        world.InitObjects();
        world.RefreshTransforms();
        world.collision->Detect();
        float distance = 100.0f;
        glm::vec3 hitPoint(0.0f);
        glm::vec4 normal(0.0f);
        IShape* hit = CollisionManager::RayCastFiltered({1, 0, 0}, {0, 0, 0}, distance, hitPoint, normal,
                                                        PhysicsWorld::CollisionOf(shooter), true);
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->Owner()->Name, c.ignored ? "Backstop" : c.name) << c.name;
    }
}
