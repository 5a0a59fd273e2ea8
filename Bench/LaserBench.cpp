// Beam tracing per frame: 20 emitters whose beams turn at 8 crystal columns each, in a level of 2,000 boxes,
// traced on the real collision manager's ray casts.

#include "../Tests/player/LaserLevels.h"
#include "../Tests/player/PlayerWorld.h"
#include "app/GameSetup.h"
#include "player/LaserEmitterStaticBehavior.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int Emitters = 20;
constexpr int Boxes = 2000;

/// A lane per emitter: the diagonal beam zig-zags between two crystal slabs 10 units apart (8 turns), then
/// runs on into a wall.
std::string Lane(int index)
{
    using namespace LaserLevels;
    const float y = 100.0f + 10.0f * static_cast<float>(index);
    return ObjectXml("LaserEmitter", {0, y, 5}, {0.270598f, 0.653281f, 0.653281f, -0.270598f}, {0.01f, 0.01f, 0.01f},
                     "<LaserEmitterStaticBehavior/>", false) +
           ObjectXml("ColumnC", {39.5f, y, -1}, Unturned, {40.5f, 4, 1}) +
           ObjectXml("ColumnC", {39.5f, y, 11}, Unturned, {40.5f, 4, 1}) +
           ObjectXml("Wall", {100, y, 5}, Unturned, {1, 4, 100});
}

std::string Level()
{
    std::string level;
    for (int i = 0; i < Boxes; ++i)
        level += LaserLevels::ObjectXml("Box", {4.0f * static_cast<float>(i % 50), -50.0f, 4.0f * static_cast<float>(i / 50)},
                                        LaserLevels::Unturned, {1, 1, 1});
    for (int i = 0; i < Emitters; ++i)
        level += Lane(i);
    return level;
}

void BM_TraceTwentyEmittersOfEightTurns(benchmark::State& state)
{
    // One world for every run: the managers are process-wide and made once.
    static PlayerWorld& world = *[] {
        auto* made = new PlayerWorld();
        made->Load(Level());
        // The factory initialises a share of a big level per update.
        for (int i = 0; i < 400; ++i)
            made->objects.factory->Update(0.0f);
        made->objects.transforms->Update(0.0f);
        return made;
    }();
    std::vector<LaserEmitterStaticBehavior*> emitters;
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (auto* emitter = object->Get<LaserEmitterStaticBehavior>())
            emitters.push_back(emitter);
    world.objects.logic->Update(PlayerWorld::Dt);   // the first frame makes the beam objects
    for (auto _ : state)
        world.objects.logic->Update(PlayerWorld::Dt);
    int segments = 0;
    for (LaserEmitterStaticBehavior* emitter : emitters)
        segments += emitter->beam.SegmentsInUse();
    state.counters["emitters"] = static_cast<double>(emitters.size());
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["objects"] = static_cast<double>(world.objects.factory->LiveObjectsInIdOrder().size());
    state.counters["boxes"] = static_cast<double>(world.collision->shapes.size());
}
BENCHMARK(BM_TraceTwentyEmittersOfEightTurns)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    InstallGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
