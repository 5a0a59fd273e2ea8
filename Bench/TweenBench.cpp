// Tween costs: one TweenManager update of many live tweens, ten per object, at 60 frames a second.
#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "objects/TransformManager.h"
#include "tweens/Tween.h"
#include "tweens/TweenManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Measures TweenManager::Update with 10,000 and 100,000 running tweens. World builds an engine
// without its systems plus the managers the objects need, and the benchmark fills it with objects
// carrying a Transform. AddTween gives each object ten tweens of mixed types, which loop so that
// the load stays up however long the timing runs.
struct World
{
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Engine::WithoutSystems{}, false);
    std::unique_ptr<ObjectAllocatorRegistry> registry = std::make_unique<ObjectAllocatorRegistry>();
    std::unique_ptr<Factory> factory = std::make_unique<Factory>();
    std::unique_ptr<LevelManager> levels = std::make_unique<LevelManager>();
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    std::unique_ptr<GameLogicManager> logic = std::make_unique<GameLogicManager>();
    std::unique_ptr<TransformManager> transforms = std::make_unique<TransformManager>();
    std::unique_ptr<SpaceManager> spaces = std::make_unique<SpaceManager>();
    std::unique_ptr<TweenManager> tweens = std::make_unique<TweenManager>();

    World() { logic->Init(); }
    ~World()
    {
        // Objects are destroyed while the managers still exist. Left to the members' reverse
        // destruction order, the tween, transform and logic managers would go before the factory.
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        tweens.reset();
        transforms->Shutdown();
        logic->Shutdown();
    }
};

/// A never-ending tween of the kind gameplay runs most: moves, scales, rotations and bound floats.
void AddTween(GameObject* object, int kind, float* value)
{
    Tween* tween = CreateTween(object);
    tween->LoopType = kind % 2 ? LoopType::PingPong : LoopType::Loop;
    tween->EaseType = kind % 4 == 0 ? EaseType::QuadInOut : EaseType::SineInOut;
    // Kinds 0 to 9 last 0.5 s to 1.4 s, about 30 to 84 frames, so the tweens don't all wrap on the
    // same frame.
    tween->Duration = 0.5f + 0.1f * kind;
    switch (kind % 4)
    {
    case 0:
        tween->TweenType = TweenType::MoveBy;
        tween->Amounts = {{"x", 1.0f}, {"y", 2.0f}, {"z", 3.0f}};
        break;
    case 1:
        tween->TweenType = TweenType::ScaleTo;
        tween->Amounts = {{"x", 2.0f}, {"y", 2.0f}, {"z", 2.0f}};
        break;
    case 2:
        tween->TweenType = TweenType::RotateBy;
        tween->Amounts = {{"x", 0.0f}, {"y", 0.7071f}, {"z", 0.0f}, {"w", 0.7071f}};
        break;
    // Kinds 3 and 7 land here, so two tweens of each object drive the same float.
    default:
        tween->TweenType = TweenType::ValueTo;
        tween->Targets["a"] = value;
        tween->Amounts["a"] = 1.0f;
        break;
    }
    tween->Start();
}

void BM_TweenManagerUpdate(benchmark::State& state)
{
    World world;
    const int tweenCount = static_cast<int>(state.range(0));
    const int objectCount = tweenCount / 10;
    // Sized once and never grown, because the tweens keep pointers to its elements.
    std::vector<float> values(static_cast<std::size_t>(objectCount), 0.0f);
    std::vector<GameObject*> objects;
    for (int i = 0; i < objectCount; ++i)
    {
        GameObject* object = world.factory->NewGameObject(-1);
        object->AddComponent("Transform", world.factory->CreateComponent("Transform"));
        objects.push_back(object);
    }
    // Updates the factory until the new objects are live; the frame cap ends the wait if they
    // never all appear.
    for (int frame = 0; frame < 100000 && world.factory->LiveObjectsInIdOrder().size() < objects.size(); ++frame)
        world.factory->Update(1.0f / 60.0f);
    // Ten kinds over four types give each object three moves, three scales, two rotations and two
    // values; 10,000 tweens are thus 1,000 objects with 3,000 moves.
    for (int i = 0; i < objectCount; ++i)
        for (int kind = 0; kind < 10; ++kind)
            AddTween(objects[static_cast<std::size_t>(i)], kind, &values[static_cast<std::size_t>(i)]);
    for (auto _ : state)
        world.tweens->Update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * tweenCount);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenManagerUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
