// The ray casts clip only the boxes their tree says a ray may cross: on random scenes that move, grow
// and shrink between casts, every cast must give what clipping every listed box in order gives.

#include "PhysicsWorld.h"

#include "core/VectorHelpers.h"
#include "physics/Geometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// What one cast gives back: the shape hit, or null, and the three values the cast writes through
// references.
struct Cast
{
    IShape* hit = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec4 normal{0.0f};
    bool operator==(const Cast& o) const
    {
        // Compared bit for bit, without tolerance. Unlike ==, this tells 0 from -0 and lets equal
        // NaN patterns match, so the tree has to lead to the very same arithmetic as the full
        // list.
        return hit == o.hit && std::memcmp(&distance, &o.distance, sizeof distance) == 0 &&
               std::memcmp(&point, &o.point, sizeof point) == 0 && std::memcmp(&normal, &o.normal, sizeof normal) == 0;
    }
};

// The names a filtered cast looks through, repeated here so that the reference answer does not
// depend on the code under test. An object that is null is not ignored.
bool Ignored(const GameObject* object)
{
    for (const char* name : {"Player", "Window", "Tower_Foso_Fill", "Fence", "Wardrobe"})
        if (object && object->Name == name)
            return true;
    return false;
}

/// Every box of the list clipped in order: the casts' answer without a tree.
Cast EveryBox(const CollisionManager& manager, const glm::vec3& direction, const glm::vec3& origin, float distance,
              bool onlyResolving, const CollisionCmp* excluded)
{
    Cast cast;
    cast.distance = distance;
    glm::vec3 d = NormalizeVec3(direction);
    for (IShape* shape : manager.shapes)
    {
        // Type 1 is the box; the test comes first because the cast to OBBShape below relies on it.
        if (shape->GetType() != 1 || (onlyResolving && !shape->collisionComponent->ResolveCollision))
            continue;
        // Without an excluded component the names are not looked at either, as in the plain cast.
        if (excluded && (shape->collisionComponent == excluded || Ignored(shape->Owner())))
            continue;
        // A hit shortens cast.distance, which is the limit for the boxes after it, so the last hit
        // recorded is the nearest.
        if (RayOBBIntersect(*static_cast<OBBShape*>(shape), origin, d, cast.distance, cast.normal))
        {
            cast.hit = shape;
            cast.point = origin + d * cast.distance;
        }
    }
    return cast;
}

// A random scene and the rays cast at it. Objects and rays draw from one generator, so adding or
// moving a draw changes the objects and rays that follow it.
class RayScene
{
public:
    RayScene(PhysicsWorld& w, unsigned seed) : world(w), random(seed) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    glm::vec3 Vector(float size) { return {Uniform(-size, size), Uniform(-size, size), Uniform(-size, size)}; }

    // Leaves the object uninitialised and out of the live list; the caller adds it there and calls
    // InitObjects.
    GameObject* AddObject()
    {
        static const char* names[] = {"Box", "Player", "Window", "Fence", "Crate"};
        GameObject* object = world.NewObject(names[random() % 5], Vector(30.0f));
        PhysicsWorld::TransformOf(object)->rotation =
            glm::angleAxis(Uniform(0.0f, 6.28f), glm::normalize(Vector(1.0f) + glm::vec3(0.0f, 0.01f, 0.0f)));
        bool large = random() % 10 == 0;
        // About one object in ten is a wide, thin slab that reaches across many others. The small
        // extents may come out negative, hence the abs below, and the added 0.05 keeps each box
        // from being flat.
        glm::vec3 extent = large ? glm::vec3(Uniform(5, 40), Uniform(0.2f, 2), Uniform(5, 40)) : Vector(1.5f);
        world.AddBox(object, glm::abs(extent) + glm::vec3(0.05f), Vector(1.0f));
        if (random() % 4 == 0)
            world.AddSphere(object, 2.0f);
        // Must follow AddBox and AddSphere, since both set the resolve flag back to true.
        if (random() % 5 == 0)
            world.AddCollision(object, false);
        // Bodies that may not sleep keep the boxes moving between stages, so bounds from an
        // earlier frame no longer fit.
        BodySettings body;
        body.canSleep = false;
        body.velocity = Vector(20.0f);
        world.AddBody(object, body);
        return object;
    }

    // Needs a non-empty live list whose objects are all initialised, because rays start from them
    // and exclude their components.
    void CompareCasts(int count, const char* stage)
    {
        for (int i = 0; i < count; ++i)
        {
            // Rays from anywhere, some from inside boxes, some straight along an axis, some without length.
            glm::vec3 origin = Vector(40.0f);
            glm::vec3 direction = Vector(1.0f);
            switch (i % 5)
            {
            case 1: direction = glm::vec3(0.0f, 0.0f, 0.0f); direction[random() % 3] = Uniform(-1, 1); break;
            case 2: origin = glm::vec3(PhysicsWorld::TransformOf(live[random() % live.size()])->position); break;
            case 3: direction = glm::vec3(0.0f); break;
            default: break;
            }
            float distance = i % 7 == 0 ? Uniform(0.0f, 10.0f) : 200.0f;
            bool onlyResolving = i % 2 == 0;
            CollisionCmp* excluded = i % 3 == 0 ? PhysicsWorld::CollisionOf(live[random() % live.size()]) : nullptr;
            Cast expected = EveryBox(*world.collision, direction, origin, distance, onlyResolving, excluded);
            Cast got;
            got.distance = distance;
            got.hit = CollisionManager::RayCastFiltered(direction, origin, got.distance, got.point, got.normal,
                                                        excluded, onlyResolving);
            // A failed assertion leaves only this function; the test itself goes on with its next
            // stage.
            ASSERT_TRUE(got == expected) << stage << ", cast " << i;
            hits += got.hit ? 1 : 0;
        }
    }

    PhysicsWorld& world;
    std::mt19937 random;
    // Objects the factory still holds; destroyed ones have to be taken out before the next casts
    // read them.
    std::vector<GameObject*> live;
    // Counted over all stages of a seed, so that the test cannot pass on rays that merely miss.
    int hits = 0;
};
} // namespace

// Each seed compares 300 casts on the fresh scene, 100 after each of five steps and 300 after 40
// objects were replaced, 1100 in all.
TEST(RayTree, CastsGiveWhatClippingEveryBoxGives)
{
    for (unsigned seed = 1; seed <= 3; ++seed)
    {
        PhysicsWorld world;
        RayScene scene(world, seed);
        for (int i = 0; i < 300; ++i)
            scene.live.push_back(scene.AddObject());
        world.InitObjects();
        world.RefreshTransforms();
        world.collision->Detect();
        scene.CompareCasts(300, "built");
        for (int frame = 0; frame < 5; ++frame)
        {
            world.Step();
            scene.CompareCasts(100, "moved");
        }
        // Objects come and go between casts.
        for (int i = 0; i < 40; ++i)
            world.factory->DestroyGameObject(scene.live[i]);
        scene.live.erase(scene.live.begin(), scene.live.begin() + 40);
        for (int i = 0; i < 40; ++i)
            scene.live.push_back(scene.AddObject());
        // The new objects have to be live before the step, whose detection pass takes them in
        // ahead of the casts.
        world.InitObjects();
        world.Step();
        scene.CompareCasts(300, "replaced");
        EXPECT_GT(scene.hits, 100) << "seed " << seed;
    }
}

TEST(RayTree, ABoxWithoutFiniteBoundsIsStillClipped)
{
    PhysicsWorld world;
    GameObject* broken = world.NewObject("Broken", {0, 0, 0});
    world.AddBox(broken);
    GameObject* wall = world.NewObject("Wall", {10, 0, 0});
    world.AddBox(wall);
    world.InitObjects();
    world.RefreshTransforms();
    world.collision->Detect();
    // The rotation breaks only after a first detection with finite bounds, so the second one has
    // to cope with a known box turning to NaN.
    PhysicsWorld::TransformOf(broken)->rotation = glm::quat(NAN, 0, 0, 0);
    world.RefreshTransforms();
    world.collision->Detect();
    Cast expected = EveryBox(*world.collision, {1, 0, 0}, {-5, 0, 0}, 100.0f, true, nullptr);
    Cast got;
    got.distance = 100.0f;
    got.hit = world.collision->RayCast({1, 0, 0}, {-5, 0, 0}, got.distance, got.point, got.normal, true);
    EXPECT_TRUE(got == expected);
}
