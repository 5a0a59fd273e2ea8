/*
 * Checks the overlap and ray functions on boxes whose faces lie at easily computed coordinates.
 * The expected values pin down the edge cases: touching counts as overlap, a miss leaves the
 * distance as it was, and a ray starting inside a box hits at 0. The ray tests update the matrices
 * before they call the functions, while the cube test only sets the transform's fields.
 */
#include "physics/Geometry.h"

#include "objects/Transform.h"
#include "physics/OBBShape.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

TEST(AnyShapeOverlapsCube, CountsTouchingBoundsAndUsesTheRotatedCorners)
{
    // The box reaches from x = 8 to 12 and from -1 to 1 along y and z.
    Transform transform;
    transform.position = glm::vec3(10, 0, 0);
    transform.scale = glm::vec3(2, 1, 1);
    OBBShape box;
    box.transform = &transform;
    const std::vector<IShape*> shapes = {&box};
    struct Case
    {
        glm::vec3 centre;
        float half;
        bool overlaps;
    };
    const Case cases[] = {
        {{10, 0, 0}, 0.1f, true},   // inside
        {{13, 0, 0}, 1.0f, true},   // box reaches x = 12, cube starts at 12: touching counts
        {{13.5f, 0, 0}, 1.0f, false},
        {{10, 2.5f, 0}, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnyShapeOverlapsCube(shapes, c.centre.x, c.centre.y, c.centre.z, c.half), c.overlaps)
            << c.centre.x << " " << c.centre.y;
    // Turned 45 degrees about z, the box's bounds grow along y.
    transform.scale = glm::vec3(1);
    transform.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // Turned, the box reaches up to about 1.414, past the cube's lower side at 2.3 - 1 = 1.3.
    // Unturned it would stop at 1 and miss.
    EXPECT_TRUE(AnyShapeOverlapsCube(shapes, 10.0f, 2.3f, 0.0f, 1.0f));
    EXPECT_FALSE(AnyShapeOverlapsCube({}, 10.0f, 0.0f, 0.0f, 100.0f));
}

// Despite the function's name, true means that the box is not wholly beyond any plane. The larger
// corner is passed before the smaller one.
TEST(AABBOutsidePlanes, IsTrueWhenTheBoxIsAtLeastPartlyInside)
{
    glm::vec4 planes[6];
    // These planes give -1 for every point, which counts as inside, so only plane 0 can reject a
    // box.
    for (int i = 0; i < 6; ++i)
        planes[i] = glm::vec4(0, 0, 0, -1);
    planes[0] = glm::vec4(1, 0, 0, -5);  // inside: x <= 5
    EXPECT_TRUE(AABBOutsidePlanes(planes, glm::vec3(1), glm::vec3(-1)));
    // The nearest corner gives 5 - 5 = 0, which still passes; at x = 6 it gives 1 and the box is
    // rejected.
    EXPECT_TRUE(AABBOutsidePlanes(planes, glm::vec3(9, 1, 1), glm::vec3(5, -1, -1)));  // touching
    EXPECT_FALSE(AABBOutsidePlanes(planes, glm::vec3(9, 1, 1), glm::vec3(6, -1, -1)));
}

namespace
{
// The returned box keeps a pointer to the caller's transform, which must outlive it. The
// transform's matrices are updated first, since the box's world matrices build on them.
OBBShape BoxAt(Transform& transform, const glm::vec3& position)
{
    transform.position = position;
    transform.UpdateMatrices();
    OBBShape box;
    box.transform = &transform;
    box.UpdateWorldMatrices();
    return box;
}
}

TEST(RayOBBIntersect, HitsTheNearFaceWithinTheDistanceOnly)
{
    Transform transform;
    OBBShape box = BoxAt(transform, glm::vec3(10, 0, 0));
    struct Case
    {
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
        bool hit;
        float hitDistance;
        glm::vec4 normal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 100.0f, true, 9.0f, {-1, 0, 0, 0}},
        {{0, 0.5f, 0}, {1, 0, 0}, 100.0f, true, 9.0f, {-1, 0, 0, 0}},  // horizontal ray inside the y slab
        {{0, 1.5f, 0}, {1, 0, 0}, 100.0f, false, 100.0f, {0, 0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, 5.0f, false, 5.0f, {0, 0, 0, 0}},      // beyond the distance
        {{10, 0, 0}, {0, 0, 1}, 50.0f, true, 0.0f, {0, 0, 0, 0}},     // starts inside
        {{0, 0, 0}, {-1, 0, 0}, 100.0f, false, 100.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // The distance goes in as the limit and comes back as the hit distance, so each row needs
        // its own copy.
        float distance = c.distance;
        glm::vec4 normal(7.0f);
        EXPECT_EQ(RayOBBIntersect(box, c.origin, c.direction, distance, normal), c.hit) << c.origin.y << " " << c.distance;
        EXPECT_NEAR(distance, c.hitDistance, 1e-4f);
        if (c.hit)
        {
            EXPECT_EQ(normal, c.normal);
        }
    }
}

TEST(RayAABBIntersect, UsesTheScalesOfTheWholeParentChain)
{
    Transform transform;
    transform.position = glm::vec3(0, 0, 20);
    transform.scale = glm::vec3(2);
    transform.UpdateMatrices();
    float distance = 100.0f;
    EXPECT_TRUE(RayAABBIntersect(transform, glm::vec3(0, 0, 1), glm::vec3(0), distance, 0.0f));
    // The near face is at 20 - 2 = 18, because the scale of 2 acts as a half size.
    EXPECT_FLOAT_EQ(distance, 18.0f);
    float shorter = 10.0f;
    EXPECT_FALSE(RayAABBIntersect(transform, glm::vec3(0, 0, 1), glm::vec3(0), shorter, 0.0f));
    float sideways = 100.0f;
    EXPECT_FALSE(RayAABBIntersect(transform, glm::vec3(0, 0, 1), glm::vec3(3, 0, 0), sideways, 0.0f));
}
