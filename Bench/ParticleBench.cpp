// Cost of the particle update (update thread) and of the quad and mesh building (main thread)
// for 10,000 and 100,000 particles in one record.
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/ComponentCreatorType.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/CubeEmitter.h"
#include "particles/ParticleMesh.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

namespace
{
// A fire-like record: emitted from a box, with a force, colour keys, rotation and size over life.
template <class T>
T* MakePooled()
{
    return static_cast<T*>(ComponentCreatorType<T>().Create());
}

struct BenchSystem
{
    ObjectAllocatorRegistry pools;
    GameObject object;
    ParticleSystem* system = MakePooled<ParticleSystem>();
    ParticleSysRenderable* renderable = MakePooled<ParticleSysRenderable>();

    explicit BenchSystem(int count)
    {
        Random::Seed(1);
        object.AddComponent("Transform", MakePooled<Transform>());
        object.AddComponent("ParticleSystem", system);
        object.AddComponent("ParticleSysRenderable", renderable);
        system->EachParticleSystem.emplace_back();
        ParticleSystemSettings& record = system->EachParticleSystem[0];
        record.m_pParticleEmitter = new CubeEmitter(-1, 1, 0, 0.3f, -1, 1, 0.2f, 0.6f, 0.5f, 1.5f, glm::vec3(0));
        record.emitting = true;
        record.EmitConstParticles = true;
        record.Force = glm::vec3(0, 2.5f, 0);
        record.MinSize = 0.2f;
        record.MaxSize = 0.9f;
        record.MaxRotation = 180.0f;
        ColorInterpolator::SetColor(0.0f, record.colors, glm::vec4(1, 0.8f, 0.3f, 1));
        ColorInterpolator::SetColor(0.5f, record.colors, glm::vec4(1, 0.35f, 0.05f, 0.8f));
        ColorInterpolator::SetColor(1.0f, record.colors, glm::vec4(0.4f, 0.05f, 0, 0));
        ParticleSystem::SetParticleCount(0, *system, count);
        system->recordCount = 1;
        renderable->Init();
        system->Init();
        for (int i = 0; i < 90; ++i)   // let the record fill up
            system->Update(1.0f / 60.0f);
    }
    ~BenchSystem()
    {
        renderable->Terminate();
        system->Terminate();
    }
};

void ParticleUpdate(benchmark::State& state)
{
    BenchSystem bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        bench.system->Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParticleQuadBuilding(benchmark::State& state)
{
    // Built before the graphics manager, so that no GL program is asked for without a context.
    BenchSystem bench(static_cast<int>(state.range(0)));
    GraphicsManager graphics;
    graphics.GetCurrentCamera().eye = glm::vec3(3, 2, 8);
    for (auto _ : state)
    {
        bench.renderable->RebuildMeshes();
        benchmark::DoNotOptimize(bench.renderable->meshes[0]->positions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParticleUpdateAndQuads(benchmark::State& state)
{
    // A frame's whole particle work: the update thread's step, then the main thread's quads.
    BenchSystem bench(static_cast<int>(state.range(0)));
    GraphicsManager graphics;
    graphics.GetCurrentCamera().eye = glm::vec3(3, 2, 8);
    for (auto _ : state)
    {
        bench.system->Update(1.0f / 60.0f);
        bench.renderable->RebuildMeshes();
        benchmark::DoNotOptimize(bench.renderable->meshes[0]->positions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}

BENCHMARK(ParticleUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticleQuadBuilding)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticleUpdateAndQuads)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
