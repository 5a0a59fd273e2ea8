// Update-thread cost of the axe room's load: 155 columns moving at once, each with its three move tweens,
// its glow tweens and its foot particles; and the shipped axe room itself, driven by its own choreography
// in each of its modes. The frame budget is 16.7 ms; the target is a tenth of it.
#include "app/GameSetup.h"
#include "core/Engine.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "objects/SpaceManager.h"
#include "objects/TransformManager.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleSystemManager.h"
#include "platform/OffscreenGLContext.h"
#include "puzzles/AxeColumnRoomBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/TweenManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int Columns = 155;
constexpr float Dt = 1.0f / 60.0f;

/// The managers the update thread runs for columns, in the engine's order of construction.
struct ColumnRoom
{
    OffscreenGLContext context;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Engine::WithoutSystems{}, false);
    std::unique_ptr<ObjectAllocatorRegistry> registry = std::make_unique<ObjectAllocatorRegistry>();
    std::unique_ptr<Factory> factory = std::make_unique<Factory>();
    std::unique_ptr<LevelManager> levels = std::make_unique<LevelManager>();
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    std::unique_ptr<GameLogicManager> logic = std::make_unique<GameLogicManager>();
    std::unique_ptr<TransformManager> transforms = std::make_unique<TransformManager>();
    std::unique_ptr<SpaceManager> spaces = std::make_unique<SpaceManager>();
    std::unique_ptr<GraphicsManager> graphics = std::make_unique<GraphicsManager>(GraphicsManager::WithoutContext);
    std::unique_ptr<EventManager> events = std::make_unique<EventManager>();
    std::unique_ptr<InputManager> input;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<ParticleSystemManager> particles;
    std::vector<ColumnBehavior*> columns;

    explicit ColumnRoom(const std::string& level = Level())
    {
        logic->Init();
        events->Init();
        input = std::make_unique<InputManager>(false);
        tweens = std::make_unique<TweenManager>();
        particles = std::make_unique<ParticleSystemManager>();
        const std::string path = (std::filesystem::temp_directory_path() / "ostrel-column-bench.xml").string();
        std::ofstream(path, std::ios::binary) << level;
        XMLSerializer reader(path);
        factory->ReadGameObjects(reader, -1, nullptr);
        for (int frame = 0; frame < 20; ++frame)
            factory->Update(Dt);
        for (GameObject* object : factory->LiveObjectsInIdOrder())
            if (auto* column = object->Get<ColumnBehavior>())
                columns.push_back(column);
        std::filesystem::remove(path);
    }
    ~ColumnRoom()
    {
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        particles.reset();
        tweens.reset();
        events->Shutdown();
        transforms->Shutdown();
        logic->Shutdown();
    }
    /// The axe room's columns: "ColumnS" at scale 10, rising +y, in rows of 20.
    static std::string Level()
    {
        std::ostringstream text;
        text << "<dummy>";
        for (int i = 0; i < Columns; ++i)
            text << "<GameObject name=\"ColumnS\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" << (i % 20) * 20
                 << "\" Y=\"0\" Z=\"" << (i / 20) * 20 << "\"/><Rot X=\"0\" Y=\"0\" Z=\"0\" W=\"1\"/>"
                 << "<Sca X=\"10\" Y=\"1\" Z=\"10\"/></Transform><RenderableColumn><VertShader string=\"Column.vert\"/>"
                 << "<FragShader string=\"Column.frag\"/></RenderableColumn><ColumnBehavior><columnState int=\"0\"/>"
                 << "</ColumnBehavior></GameObject>";
        text << "</dummy>";
        return text.str();
    }
    /// The shipped world's axe room block, bytes as they are in the file: the room and its numbered columns.
    static std::string ShippedAxeRoom()
    {
        std::ifstream file(std::string(OSTREL_BENCH_GAME_DIR) + "/Assets/Levels/lvl_World01.xml", std::ios::binary);
        const std::string world((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t begin = world.find("<GameObject name=\"World01_AxeRoom\">");
        if (begin == std::string::npos)
            return "<dummy></dummy>";
        // The room's columns are nested GameObjects: its block ends where its own element closes.
        int depth = 0;
        std::size_t at = begin;
        while (at != std::string::npos)
        {
            const std::size_t open = world.find("<GameObject", at + 1);
            const std::size_t close = world.find("</GameObject>", at + 1);
            if (close == std::string::npos)
                break;
            if (open != std::string::npos && open < close)
            {
                ++depth;
                at = open;
                continue;
            }
            at = close;
            if (depth-- == 0)
                return "<dummy>" + world.substr(begin, close + 13 - begin) + "</dummy>";
        }
        return "<dummy></dummy>";
    }
    void Frame()
    {
        tweens->Update(Dt);
        logic->Update(Dt);
        particles->Update(Dt);
    }
};

/// One update-thread frame while every column moves: they all rise, then all sink, and so on.
void BM_ColumnRoomFrame(benchmark::State& state)
{
    ColumnRoom room;
    int frame = 0;
    bool rising = true;
    for (auto _ : state)
    {
        if (frame % 150 == 0)
        {
            for (ColumnBehavior* column : room.columns)
                rising ? column->Grow(0.0f) : column->Shrink(0.0f);
            rising = !rising;
        }
        room.Frame();
        ++frame;
    }
    state.counters["columns"] = static_cast<double>(room.columns.size());
}

/// One update-thread frame of the shipped axe room in the given mode, over one whole period of its waves
/// (11.5 s up, 2.5 s gap). Mode 2, the floor and pillars sinking and rising with the lights, is the busiest.
void BM_AxeColumnRoomFrame(benchmark::State& state)
{
    ColumnRoom room(ColumnRoom::ShippedAxeRoom());
    AxeColumnRoomBehavior* axeRoom = nullptr;
    for (GameObject* object : room.factory->LiveObjectsInIdOrder())
        if (auto* behavior = object->Get<AxeColumnRoomBehavior>())
            axeRoom = behavior;
    if (!axeRoom)
    {
        state.SkipWithError("the shipped world has no axe room");
        return;
    }
    // The room's first raise comes at its sixtieth update; then the modes are entered as the player does.
    for (int frame = 0; frame < 60; ++frame)
        room.Frame();
    if (state.range(0) >= 1)
        axeRoom->EnterMode1();
    if (state.range(0) >= 2)
        axeRoom->EnterMode2();
    for (auto _ : state)
        room.Frame();
    state.counters["columns"] = static_cast<double>(axeRoom->columns.size());
    state.counters["mode"] = static_cast<double>(axeRoom->mode);
}
}

BENCHMARK(BM_ColumnRoomFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_AxeColumnRoomFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(840);

int main(int argc, char** argv)
{
    // The column behaviours are the game's: they register as the game does at start-up.
    InstallGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
