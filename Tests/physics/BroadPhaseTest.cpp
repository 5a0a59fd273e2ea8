// The broad phase must find exactly the records of the octree walk, in the walk's order: random scenes
// of fast, large, nested, many-shaped, rotated and moving objects around a corner where eight leaves meet,
// stepped at 1/60 s, each pass compared with the walk over every object of the moving shapes' leaves.

#include "PhysicsWorld.h"

#include "physics/CollisionResult.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Leaf borders of the fixed octree all pass through its root centre.
const glm::vec3 LeafCorner(10.863f, 100.356f, -60.0315f);

struct Record
{
    const IShape* a;
    const IShape* b;
    glm::vec4 normal;
    glm::vec4 point;
    float depth;
    // Bit for bit, so that a record holding NaN equals its copy.
    bool operator==(const Record& o) const
    {
        return a == o.a && b == o.b && std::memcmp(&normal, &o.normal, sizeof normal) == 0 &&
               std::memcmp(&point, &o.point, sizeof point) == 0 && std::memcmp(&depth, &o.depth, sizeof depth) == 0;
    }
};

/// Every shape's records in list order and record order.
std::vector<std::vector<Record>> Snapshot(const CollisionManager& manager)
{
    std::vector<std::vector<Record>> all;
    for (const IShape* shape : manager.shapes)
    {
        all.emplace_back();
        for (const CollisionResult* r : shape->contacts)
            all.back().push_back({r->shapeA, r->shapeB, r->normal, r->contactPoint, r->depth});
    }
    return all;
}

struct SceneKind
{
    const char* label;
    int objects;
    float spread;      // half width of the cube around the leaf corner
    float largest;     // largest half extent of a box
    float fastest;     // largest starting speed
    float sphereShare; // share of shapes that are spheres
};

class RandomScene
{
public:
    RandomScene(PhysicsWorld& w, const SceneKind& s, unsigned seed) : world(w), scene(s), random(seed) {}

    void Build()
    {
        for (int i = 0; i < scene.objects; ++i)
            AddObject(i);
        // A floor across the leaf borders and a box nested inside a bigger one.
        GameObject* floor = world.NewObject("Floor", LeafCorner - glm::vec3(0, scene.spread, 0));
        world.AddBox(floor, {scene.spread * 2.0f, 1.0f, scene.spread * 2.0f});
        GameObject* outer = world.NewObject("Outer", LeafCorner);
        world.AddBox(outer, glm::vec3(scene.largest));
        GameObject* inner = world.NewObject("Inner", LeafCorner + glm::vec3(0.1f));
        world.AddBox(inner, glm::vec3(0.25f));
        world.AddBody(inner, Awake(glm::vec3(0.0f)));
        world.InitObjects();
        world.RefreshTransforms();
    }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    glm::vec3 Vector(float size) { return {Uniform(-size, size), Uniform(-size, size), Uniform(-size, size)}; }
    glm::quat Turn()
    {
        glm::vec3 axis = Vector(1.0f) + glm::vec3(0.0f, 0.01f, 0.0f);
        return glm::angleAxis(Uniform(0.0f, 6.2831853f), glm::normalize(axis));
    }
    BodySettings Awake(const glm::vec3& velocity)
    {
        BodySettings body;
        body.canSleep = Chance(0.3f);
        body.gravity = Chance(0.5f) ? -9.8f : 0.0f;
        body.mass = Chance(0.1f) ? 0.0f : Uniform(0.5f, 3.0f);
        body.velocity = velocity;
        return body;
    }

    void AddObject(int i)
    {
        GameObject* object = world.NewObject("Object" + std::to_string(i), LeafCorner + Vector(scene.spread),
                                             Chance(0.2f) ? glm::vec3(Uniform(0.5f, 2.0f)) : glm::vec3(1.0f));
        PhysicsWorld::TransformOf(object)->rotation = Chance(0.5f) ? Turn() : glm::quat(1, 0, 0, 0);
        const int shapeCount = Chance(0.2f) ? 2 : 1;
        for (int s = 0; s < shapeCount; ++s)
        {
            glm::vec3 offset = s == 0 ? glm::vec3(0.0f) : Vector(1.5f);
            if (Chance(scene.sphereShare))
            {
                SphereShape* sphere = world.AddSphere(object, Uniform(0.3f, 2.0f));
                sphere->LocalPos = offset;
            }
            else
            {
                float size = Chance(0.1f) ? Uniform(2.0f, scene.largest) : Uniform(0.3f, 1.5f);
                glm::vec3 extent(size * Uniform(0.3f, 1.0f), size * Uniform(0.3f, 1.0f), size * Uniform(0.3f, 1.0f));
                world.AddBox(object, extent, offset, Chance(0.5f) ? Turn() : glm::quat(1, 0, 0, 0));
            }
        }
        if (Chance(0.15f))
            world.AddCollision(object, false);
        if (Chance(0.7f))
            world.AddBody(object, Awake(Vector(scene.fastest)));
    }

    PhysicsWorld& world;
    SceneKind scene;
    std::mt19937 random;
};

struct Tally
{
    std::size_t records = 0;
    std::size_t shapesWithSeveral = 0;
};

/// Steps the scene, comparing every pass with the walk; the walk's records are the ones resolved.
Tally CompareOverFrames(PhysicsWorld& world, int frames, const char* label)
{
    Tally tally;
    for (int frame = 0; frame < frames; ++frame)
    {
        world.physics->Update(CollisionManager::Step);
        world.transforms->Update(CollisionManager::Step);
        world.collision->Detect();
        auto swept = Snapshot(*world.collision);
        world.collision->DetectWithoutBroadPhase();
        auto walked = Snapshot(*world.collision);
        EXPECT_TRUE(swept == walked) << label << ", frame " << frame;
        if (swept != walked)
            return tally;
        for (const auto& records : walked)
        {
            tally.records += records.size();
            tally.shapesWithSeveral += records.size() > 1 ? 1 : 0;
        }
        world.collision->Resolve();
    }
    return tally;
}
} // namespace

TEST(BroadPhase, FindsTheRecordsOfTheLeafWalkInItsOrder)
{
    const SceneKind scenes[] = {
        {"packed small boxes", 300, 8.0f, 3.0f, 2.0f, 0.0f},
        {"fast objects", 200, 15.0f, 3.0f, 300.0f, 0.2f},
        {"large objects across leaves", 120, 40.0f, 90.0f, 20.0f, 0.2f},
        {"spheres among boxes", 250, 10.0f, 4.0f, 10.0f, 0.6f},
    };
    for (const SceneKind& scene : scenes)
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            PhysicsWorld world;
            RandomScene(world, scene, seed).Build();
            Tally tally = CompareOverFrames(world, 20, scene.label);
            // A scene without several contacts on one shape would not test the order at all.
            EXPECT_GT(tally.shapesWithSeveral, 0u) << scene.label << ", seed " << seed;
        }
}

TEST(BroadPhase, AShapeWithoutFiniteBoundsGetsTheWalksAnswer)
{
    PhysicsWorld world;
    GameObject* ball = world.NewObject("Ball", LeafCorner);
    world.AddSphere(ball, 1.0f);
    BodySettings awake;
    awake.canSleep = false;
    world.AddBody(ball, awake);
    GameObject* box = world.NewObject("Box", LeafCorner + glm::vec3(0.5f, 1.5f, 0.0f));
    world.AddBox(box);
    world.AddBody(box, awake);
    world.InitObjects();
    world.RefreshTransforms();
    // A turn alone keeps the object in its leaves, so the broken shape is still found there.
    PhysicsWorld::TransformOf(ball)->rotation = glm::quat(NAN, 0, 0, 0);
    world.transforms->Update(CollisionManager::Step);
    world.collision->Detect();
    auto swept = Snapshot(*world.collision);
    world.collision->DetectWithoutBroadPhase();
    EXPECT_TRUE(swept == Snapshot(*world.collision));
}
