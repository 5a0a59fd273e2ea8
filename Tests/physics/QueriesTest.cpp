/*
 * Checks two geometry queries against tables of hand-worked cases: whether the boxes of a shape
 * list meet an axis-aligned cube, and whether a box given by its corners reaches into a volume
 * bounded by planes. The first needs objects made and initialised in a PhysicsWorld, the second
 * takes plain numbers. In both, touching counts as meeting.
 */
#include "PhysicsWorld.h"

#include "physics/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, AnyShapeOverlapsCube)
{
    PhysicsWorld world;
    GameObject* object = world.NewObject("Crate", {0, 0, 0}, {2, 1, 1});
    // The offset is not multiplied by the object's scale: the centre lies at x = 1 with half
    // extent 2. A scaled offset would give [0, 4], and the cube starting at x = 3.01 would no
    // longer be apart.
    OBBShape* box = world.AddBox(object, {1, 1, 1}, {1, 0, 0});
    GameObject* ballObject = world.NewObject("Ball", {0, 50, 0});
    SphereShape* ball = world.AddSphere(ballObject, 10.0f);
    world.InitObjects();
    std::vector<IShape*> boxes{box};
    std::vector<IShape*> balls{ball};
    struct Case
    {
        const char* label;
        const std::vector<IShape*>* shapes;
        glm::vec3 centre;
        float half;
        bool overlaps;
    };
    // The crate spans x in [-1, 3] (scale 2 along x, offset 1), y and z in [-1, 1].
    const Case cases[] = {
        {"cube around the box", &boxes, {0, 0, 0}, 10, true},
        {"touching at x = 3", &boxes, {4, 0, 0}, 1, true},
        {"just apart", &boxes, {4.01f, 0, 0}, 1, false},
        {"apart along y", &boxes, {0, 5, 0}, 2, false},
        // A sphere counts with its unit box, not its radius.
        {"sphere within its radius but beyond its box", &balls, {0, 53, 0}, 1, false},
        {"sphere box touched", &balls, {0, 52, 0}, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnyShapeOverlapsCube(*c.shapes, c.centre.x, c.centre.y, c.centre.z, c.half), c.overlaps) << c.label;
    // An empty list overlaps nothing, however large the cube.
    EXPECT_FALSE(AnyShapeOverlapsCube({}, 0, 0, 0, 1000));
}

TEST(Geometry, AABBOutsidePlanesIsTrueForBoxesPartlyInside)
{
    // The volume [-1, 1]^3 as six planes whose normals point out of it.
    const glm::vec4 planes[6] = {{1, 0, 0, -1}, {-1, 0, 0, -1}, {0, 1, 0, -1},
                                 {0, -1, 0, -1}, {0, 0, 1, -1}, {0, 0, -1, -1}};
    struct Case
    {
        const char* label;
        glm::vec3 lo, hi;
        // True unless the box lies wholly beyond one plane. For lo.x = 1.5 the +x plane gives 1.5
        // - 1 = 0.5 > 0, so false; for lo.x = 1 it gives 0, which still counts as inside.
        bool inside;
    };
    const Case cases[] = {
        {"wholly inside", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"straddling +x", {0.5f, 0, 0}, {3, 1, 1}, true},
        {"enclosing the volume", {-5, -5, -5}, {5, 5, 5}, true},
        {"touching +x", {1, 0, 0}, {2, 1, 1}, true},
        {"beyond +x", {1.5f, 0, 0}, {2, 1, 1}, false},
        {"beyond -z", {0, 0, -4}, {1, 1, -2}, false},
    };
    // The high corner is passed before the low one, the reverse of the table's order.
    for (const Case& c : cases)
        EXPECT_EQ(AABBOutsidePlanes(planes, c.hi, c.lo), c.inside) << c.label;
}
