// Main-thread frame time of the renderer at 1280x720: the sample level and a generated level of 2,000
// objects, with the time of each pass (glFinish after each, so the GPU work is counted where it happens).
#include "Bench/BenchRenderer.h"
#include "Tests/graphics/SampleScene.h"

#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/ResourcesManager.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "objects/TransformManager.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"
#include "platform/PlatformWindow.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

namespace
{
using BenchRenderer::Renderer;
using BenchRenderer::RunFrames;

// 2,000 cubes and heads spread over a field in front of the start camera, made and initialised by the Factory.
void Generate(Factory& factory, int count)
{
    Random::Seed(7);
    for (int i = 0; i < count; ++i)
    {
        GameObject* o = factory.NewGameObject(-1);
        o->Name = "Generated" + std::to_string(i);
        auto* t = static_cast<Transform*>(factory.CreateComponent("Transform"));
        t->position = glm::vec3(180.0f - 10.0f - Random::Next() % 300, 200.0f + Random::Next() % 60,
                                259.0f - 150.0f + Random::Next() % 300);
        o->AddComponent("Transform", t);
        t->UpdateMatrices();
        auto* r = static_cast<Renderable*>(factory.CreateComponent("Renderable"));
        r->SetShaderDataName("basic.xml");
        r->LoadShaderData();
        r->SetMesh(i % 2 ? "DefaultCube.obj" : "suzanne.obj");
        o->AddComponent("Renderable", r);
    }
    // At most InitsPerFrame objects are initialised per update.
    for (int i = 0; i <= count / Factory::InitsPerFrame; ++i)
        factory.Update(0.0f);
}

// Lamps over the lit materials level: spot lights with shadow maps aimed at its middle, point lights in a grid.
void AddLights(Factory& factory, int spots, int points)
{
    const glm::vec3 middle(148.0f, 230.0f, 252.0f);
    for (int i = 0; i < spots + points; ++i)
    {
        const bool spot = i < spots;
        GameObject* o = factory.NewGameObject(-1);
        o->Name = (spot ? "BenchSpot" : "BenchLamp") + std::to_string(i);
        o->NeedSpace = false;
        auto* t = static_cast<Transform*>(factory.CreateComponent("Transform"));
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(spot ? spots : points);
        t->position = spot ? middle + glm::vec3(12.0f * std::cos(angle), 14.0f, 12.0f * std::sin(angle))
                           : middle + glm::vec3(float(i % 8) * 4.0f - 14.0f, 4.0f, float(i / 8) * 5.0f - 8.0f);
        o->AddComponent("Transform", t);
        t->UpdateMatrices();
        auto* l = static_cast<Light*>(factory.CreateComponent("Light"));
        l->Type = spot ? 2 : 0;
        l->IntDif = glm::vec3(0.6f);
        l->IntSpec = glm::vec3(0.4f);
        l->Attenuation = glm::vec3(1.0f, 0.02f, 0.002f);
        l->Radius = 40.0f;
        l->Cutoff = 40.0f;
        l->Exponent = 2.0f;
        l->Direction = glm::vec4(glm::normalize(middle - t->position), 0.0f);
        o->AddComponent("Light", l);
    }
    for (int i = 0; i <= (spots + points) / Factory::InitsPerFrame; ++i)
        factory.Update(0.0f);
}

// The lit materials level (one spot light and two lamps of its own) with lights added to reach the row's count.
void LitLevelFrames(benchmark::State& state, int spots, int points)
{
    Renderer renderer;
    SampleScene::Load("Assets/Levels/lvl_LitMaterials.xml");
    AddLights(renderer.factory, spots, points);
    renderer.Settle();
    renderer.transforms.Update(1.0f / 60.0f);
    RunFrames(state, renderer);
}

void BM_SampleLevelFrame(benchmark::State& state)
{
    Renderer renderer;
    SampleScene::Load("Assets/Levels/lvl_RendererSample.xml");
    renderer.Settle();
    // The assets are in: the loading screen goes, as when the loaders report.
    if (LoadingBehavior* loading = SampleScene::LoadingScreen())
        loading->Hide();
    RunFrames(state, renderer);
}

void BM_Generated2000Frame(benchmark::State& state)
{
    Renderer renderer;
    Generate(renderer.factory, 2000);
    renderer.Settle();
    RunFrames(state, renderer);
}

void BM_ThreeShadowedSpotLightsFrame(benchmark::State& state) { LitLevelFrames(state, 2, 0); }

void BM_ThirtyTwoPointLightsFrame(benchmark::State& state) { LitLevelFrames(state, 0, 30); }
}

BENCHMARK(BM_SampleLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Generated2000Frame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ThreeShadowedSpotLightsFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ThirtyTwoPointLightsFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
