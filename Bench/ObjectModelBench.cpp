// Object model costs: reading a level of many objects, and one transform-and-octree pass.
#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "objects/TransformManager.h"
#include "objects/XMLSerializer.h"
#include "physics/CollisionCmp.h"
#include "physics/OBBShape.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// The object model's systems in the engine's order.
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

    World()
    {
        logic->Init();
        factory->AddComponentCreator("CollisionCmp", new ComponentCreatorType<CollisionCmp>());
    }
    ~World()
    {
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        transforms->Shutdown();
        logic->Shutdown();
    }
    void InitialiseEverything()
    {
        for (int frame = 0; frame < 100000 && factory->LiveObjectsInIdOrder().size() < ObjectsWanted; ++frame)
            factory->Update(1.0f / 60.0f);
        for (int frame = 0; frame < 1000; ++frame)
            factory->Update(1.0f / 60.0f);
    }
    std::size_t ObjectsWanted = 0;
};

/// A level of count top-level objects, each with a transform, a behaviour and one child.
std::string GenerateLevel(int count)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("ostrel-bench-level-" + std::to_string(count) + ".xml")).string();
    std::ofstream file(path);
    file << "<dummy>\n";
    for (int i = 0; i < count / 2; ++i)
    {
        file << "<GameObject name=\"Object" << i << "\"><Transform><Pos X=\"" << (i % 100) * 3 << ".000000\" Y=\"0.000000\" Z=\""
             << (i / 100) * 3 << ".000000\"/><Euler X=\"0\" Y=\"" << i % 360 << "\" Z=\"0\"/><Sca X=\"1\" Y=\"1\" Z=\"1\"/></Transform>"
             << "<FloatingBehavior1/><NeedSpace bool=\"0\"/>"
             << "<GameObject name=\"Child" << i << "\"><Transform><Pos X=\"0\" Y=\"1\" Z=\"0\"/></Transform><NeedSpace bool=\"0\"/></GameObject>"
             << "</GameObject>\n";
    }
    file << "</dummy>\n";
    return path;
}

void BM_ReadLevel(benchmark::State& state)
{
    // Only the reading is timed: the systems (the octree alone is 37,449 nodes) are made and torn
    // down outside, as a level is read into an engine that is already running.
    const std::string path = GenerateLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        XMLSerializer reader(path);
        world->factory->ReadGameObjects(reader, -1, nullptr);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLevel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseLevelWithTinyXml2Alone(benchmark::State& state)
{
    const std::string path = GenerateLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ParseLevelWithTinyXml2Alone)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadLevelAgainstTinyXml2(benchmark::State& state)
{
    // Both in every iteration, in real time, so that the ratio compares one moment's machine with itself.
    const std::string path = GenerateLevel(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, peer = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        Clock::time_point start = Clock::now();
        {
            tinyxml2::XMLDocument document;
            benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
        }
        peer += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        start = Clock::now();
        {
            XMLSerializer reader(path);
            world->factory->ReadGameObjects(reader, -1, nullptr);
        }
        ours += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        world.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / runs;
    state.counters["tinyxml2_ms"] = peer / runs;
    state.counters["ours_over_tinyxml2"] = ours / peer;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLevelAgainstTinyXml2)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TransformAndOctreePass(benchmark::State& state)
{
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<OBBShape>> shapes;
    std::vector<Transform*> moving;
    // A square grid 20 units apart, closer for the largest counts so that all stay inside the octree.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = std::min(20.0f, 4000.0f / static_cast<float>(side));
    for (int i = 0; i < count; ++i)
    {
        GameObject* object = world.factory->NewGameObject(-1);
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->position = glm::vec3(static_cast<float>(i % side) * spacing - 1000.0f, 0.0f,
                                        static_cast<float>(i / side) * spacing - 1000.0f);
        object->AddComponent("Transform", transform);
        auto* collision = static_cast<CollisionCmp*>(world.factory->CreateComponent("CollisionCmp"));
        shapes.push_back(std::make_unique<OBBShape>());
        shapes.back()->transform = transform;
        collision->shapes.push_back(shapes.back().get());
        object->AddComponent("CollisionCmp", collision);
        // Half of them move, the other half stand.
        if (i % 2 == 0)
            moving.push_back(transform);
        // Initialised as they come, a batch a frame, so that the waiting list stays short.
        if ((i + 1) % Factory::InitsPerFrame == 0)
            world.factory->Update(1.0f / 60.0f);
    }
    for (int frame = 0; frame < 100 && world.transforms->GetTransforms().size() < static_cast<std::size_t>(count); ++frame)
        world.factory->Update(1.0f / 60.0f);
    state.counters["transforms"] = static_cast<double>(world.transforms->GetTransforms().size());
    float step = 0.5f;
    for (auto _ : state)
    {
        for (Transform* transform : moving)
            transform->position.x += step;
        step = -step;
        world.transforms->Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    for (GameObject* object : world.factory->LiveObjectsInIdOrder())
        static_cast<CollisionCmp*>(object->has("CollisionCmp"))->shapes.clear();
}
BENCHMARK(BM_TransformAndOctreePass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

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
