// The collision pass at 500, 1,000 and 2,000 boxes (half of them moving), packed (the moving layer rests
// on the static one: dense contacts) and spread over the world (no contacts, many octree leaves), the same
// boxes through Bullet's broadphase and box-box contacts as a ratio in one run, and ray casts against
// 2,000 boxes. The second argument picks the layout: 0 packed, 1 spread.

#include "../Tests/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#ifdef OSTREL_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace
{
constexpr float kStep = 1.0f / 60.0f;

struct BoxPlacement
{
    glm::vec3 position;
    bool moving;
};

/// Two layers on a square grid: the lower layer static, the upper one moving and resting on it.
std::vector<BoxPlacement> Layout(int count)
{
    std::vector<BoxPlacement> boxes;
    int perLayer = count / 2;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < perLayer; ++i)
        {
            glm::vec3 p(2.05f * static_cast<float>(i % side), 1.95f * static_cast<float>(layer),
                        2.05f * static_cast<float>(i / side));
            boxes.push_back({p, layer == 1});
        }
    return boxes;
}

/// The same boxes 40 units apart across a level of about 1,800 by 1,800 units: hundreds of octree
/// leaves, nothing touching; the moving half floats without gravity.
std::vector<BoxPlacement> SpreadLayout(int count)
{
    std::vector<BoxPlacement> boxes;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i)
    {
        glm::vec3 p(40.0f * static_cast<float>(i % side) - 900.0f, 5.0f * static_cast<float>(i % 7),
                    40.0f * static_cast<float>(i / side) - 900.0f);
        boxes.push_back({p, i % 2 == 1});
    }
    return boxes;
}

std::vector<BoxPlacement> LayoutFor(const benchmark::State& state)
{
    int count = static_cast<int>(state.range(0));
    return state.range(1) == 0 ? Layout(count) : SpreadLayout(count);
}

void FillWorld(PhysicsWorld& world, const std::vector<BoxPlacement>& boxes, float gravity = -9.8f)
{
    int n = 0;
    for (const BoxPlacement& box : boxes)
    {
        GameObject* object = world.NewObject("Box" + std::to_string(n++), box.position);
        world.AddBox(object);
        if (!box.moving)
            continue;
        BodySettings body;
        body.canSleep = false;
        body.gravity = gravity;
        world.AddBody(object, body);
    }
    world.InitObjects();
    world.RefreshTransforms();
}

/// One frame's bodies and transforms, outside the timed collision pass.
void AdvanceBodies(PhysicsWorld& world)
{
    world.physics->Update(kStep);
    world.transforms->Update(kStep);
}

#ifdef OSTREL_HAVE_BULLET
/// The same boxes in a Bullet collision world: dynamic AABB tree broadphase, box-box narrow phase.
class BulletBoxes
{
public:
    explicit BulletBoxes(const std::vector<BoxPlacement>& boxes)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration), shape(btVector3(1, 1, 1))
    {
        objects.reserve(boxes.size());
        for (const BoxPlacement& box : boxes)
        {
            objects.emplace_back();
            btCollisionObject& object = objects.back();
            object.setCollisionShape(&shape);
            object.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(box.position.x, box.position.y, box.position.z)));
            if (!box.moving)
                object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(&object, box.moving ? 1 : 2, box.moving ? 3 : 1);
        }
    }
    ~BulletBoxes()
    {
        for (btCollisionObject& object : objects)
            world.removeCollisionObject(&object);
    }
    /// Broadphase update and every contact of the overlapping pairs.
    int Pass()
    {
        world.performDiscreteCollisionDetection();
        int contacts = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            contacts += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        return contacts;
    }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape shape;
    std::vector<btCollisionObject> objects;
};
#endif

void CollisionPass(benchmark::State& state)
{
    PhysicsWorld world;
    FillWorld(world, LayoutFor(state), state.range(1) == 0 ? -9.8f : 0.0f);
    for (auto _ : state)
    {
        state.PauseTiming();
        AdvanceBodies(world);
        state.ResumeTiming();
        world.collision->Update(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CollisionPass)->ArgsProduct({{500, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

#ifdef OSTREL_HAVE_BULLET
void CollisionPassAgainstBullet(benchmark::State& state)
{
    std::vector<BoxPlacement> boxes = LayoutFor(state);
    PhysicsWorld world;
    FillWorld(world, boxes, state.range(1) == 0 ? -9.8f : 0.0f);
    BulletBoxes bullet(boxes);
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, theirs = 0.0;
    for (auto _ : state)
    {
        AdvanceBodies(world);
        auto t0 = Clock::now();
        world.collision->Update(kStep);
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(bullet.Pass());
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * ours / n;
    state.counters["bullet_ms"] = 1000.0 * theirs / n;
    state.counters["ours_over_bullet"] = theirs > 0.0 ? ours / theirs : 0.0;
}
BENCHMARK(CollisionPassAgainstBullet)
    ->ArgsProduct({{500, 1000, 2000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

void RayCasts(benchmark::State& state)
{
    PhysicsWorld world;
    FillWorld(world, Layout(2000));
    world.collision->Detect();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0.0f, 65.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    for (auto _ : state)
    {
        glm::vec3 origin(across(random), 10.0f, across(random));
        glm::vec3 direction(turn(random), -1.0f, turn(random));
        float distance = 200.0f;
        glm::vec3 hitPoint(0.0f);
        glm::vec4 normal(0.0f);
        benchmark::DoNotOptimize(world.collision->RayCast(direction, origin, distance, hitPoint, normal, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RayCasts);
} // namespace

int main(int argc, char** argv)
{
    // The level manager reads the level lists from the game folder: started anywhere, the benchmark
    // finds them there and never stops on a message box about a missing file.
    std::filesystem::current_path(OSTREL_BENCH_GAME_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
