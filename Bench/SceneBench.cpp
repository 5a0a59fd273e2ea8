// The frame of one fixed scene at 1280x720, split by pass, for comparison with a peer renderer drawing the
// same scene (Bench/godot, Bench/compare-godot.sh): a floor, N unit boxes on a 3-unit grid, one sun, S
// shadowed spot lights of 45 degrees and P point lights of range 15, seen from (0, 40, 80) looking at the
// origin with a field of view of 45 degrees.
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/Bench/bench_SceneBench [--scene=N,S,P ...]
//
// Without --scene the rows of the comparison table run.
#include "Bench/BenchRenderer.h"

#include "graphics/Light.h"
#include "graphics/Renderable.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr float GridStep = 3.0f;
constexpr float SpotHeight = 20.0f;
constexpr float SpotRange = 40.0f;
constexpr float SpotAngle = 45.0f;
constexpr float PointHeight = 3.0f;
constexpr float PointRange = 15.0f;

struct SceneSize
{
    int boxes = 0, spots = 0, points = 0;
};

int GridSide(int boxes) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes)))); }

GameObject* NewPlaced(Factory& factory, const std::string& name, const glm::vec3& position, const glm::vec3& scale)
{
    GameObject* o = factory.NewGameObject(-1);
    o->Name = name;
    auto* t = static_cast<Transform*>(factory.CreateComponent("Transform"));
    t->position = position;
    t->scale = scale;
    o->AddComponent("Transform", t);
    t->UpdateMatrices();
    return o;
}

// The cube mesh spans -1..1: a scale of 0.5 makes a unit box.
void AddBox(Factory& factory, const std::string& name, const glm::vec3& position, const glm::vec3& halfSize)
{
    GameObject* o = NewPlaced(factory, name, position, halfSize);
    auto* r = static_cast<Renderable*>(factory.CreateComponent("Renderable"));
    r->SetShaderDataName("basic.xml");
    r->LoadShaderData();
    r->SetMesh("DefaultCube.obj");
    o->AddComponent("Renderable", r);
}

void AddLight(Factory& factory, const std::string& name, const glm::vec3& position, bool spot)
{
    GameObject* o = NewPlaced(factory, name, position, glm::vec3(1.0f));
    o->NeedSpace = false;
    auto* l = static_cast<Light*>(factory.CreateComponent("Light"));
    l->Type = spot ? 2 : 0;
    l->IntDif = glm::vec3(spot ? 0.8f : 0.5f);
    l->IntSpec = glm::vec3(0.3f);
    l->Attenuation = glm::vec3(1.0f, 0.0f, 0.0f);
    l->Radius = spot ? SpotRange : PointRange;
    l->Cutoff = SpotAngle;
    l->Exponent = 1.0f;
    l->Direction = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
    o->AddComponent("Light", l);
}

// The same layout as Bench/godot/Scene.gd.
void BuildScene(BenchRenderer::Renderer& renderer, const SceneSize& size)
{
    Factory& factory = renderer.factory;
    const int side = GridSide(size.boxes);
    const float half = 0.5f * GridStep * static_cast<float>(side - 1);
    AddBox(factory, "SceneFloor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(half + 10.0f, 0.5f, half + 10.0f));
    for (int i = 0; i < size.boxes; ++i)
        AddBox(factory, "SceneBox" + std::to_string(i),
               glm::vec3(GridStep * static_cast<float>(i % side) - half, 0.5f,
                         GridStep * static_cast<float>(i / side) - half),
               glm::vec3(0.5f));
    for (int i = 0; i < size.spots; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(size.spots);
        AddLight(factory, "SceneSpot" + std::to_string(i),
                 glm::vec3(20.0f * std::cos(angle), SpotHeight, 20.0f * std::sin(angle)), true);
    }
    // Point lights on a grid of 8 a row over the middle of the field.
    for (int i = 0; i < size.points; ++i)
        AddLight(factory, "ScenePoint" + std::to_string(i),
                 glm::vec3(12.0f * static_cast<float>(i % 8) - 42.0f, PointHeight, 12.0f * static_cast<float>(i / 8) - 18.0f),
                 false);
    const int made = size.boxes + size.spots + size.points + 1;
    for (int i = 0; i <= made / Factory::InitsPerFrame + 1; ++i)
        factory.Update(0.0f);

    GraphicsManager& gm = *renderer.gm;
    gm.fog.sunDirection = glm::vec3(-0.4f, -1.0f, -0.3f);
    gm.fog.sunColor = glm::vec3(0.6f, 0.6f, 0.55f);
    gm.fog.minFogDistance = 5000.0f;
    gm.fog.maxFogDistance = 6000.0f;
    gm.GetCurrentCamera() = Camera(1000.0f, 45.0f, glm::vec3(0.0f, 40.0f, 80.0f), glm::vec3(0.0f),
                                   glm::vec3(0.0f, 1.0f, 0.0f));
}

void SceneFrame(benchmark::State& state, SceneSize size)
{
    BenchRenderer::Renderer renderer;
    BuildScene(renderer, size);
    renderer.Settle();
    renderer.transforms.Update(1.0f / 60.0f);
    // Two frames first: the programs link and the shadow maps fill before timing starts.
    renderer.gm->Update(0.0f);
    renderer.gm->Update(0.0f);
    BenchRenderer::RunFrames(state, renderer);
}

bool ParseScene(const std::string& arg, SceneSize& size)
{
    return std::sscanf(arg.c_str(), "--scene=%d,%d,%d", &size.boxes, &size.spots, &size.points) == 3 &&
           size.boxes >= 0 && size.spots >= 0 && size.points >= 0;
}

void Register(const SceneSize& size)
{
    const std::string name = "SceneFrame/" + std::to_string(size.boxes) + "/" + std::to_string(size.spots) + "/" +
                             std::to_string(size.points);
    benchmark::RegisterBenchmark(name.c_str(), SceneFrame, size)->Unit(benchmark::kMillisecond)->Iterations(20);
}
}

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    std::vector<SceneSize> scenes;
    for (int i = 0; i < argc; ++i)
    {
        SceneSize size;
        if (i > 0 && ParseScene(argv[i], size))
            scenes.push_back(size);
        else
            rest.push_back(argv[i]);
    }
    if (scenes.empty())
        scenes = {{2000, 0, 0}, {2000, 3, 0}, {2000, 3, 32}, {10000, 3, 32}};
    for (const SceneSize& size : scenes)
        Register(size);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
