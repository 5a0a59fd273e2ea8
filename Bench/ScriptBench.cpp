// Script costs: one frame of the LuaManager over 1,000 scripted objects, each moving its object, and the same
// frame with scripts whose Update does nothing (the cost of the call itself).
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "scripting/LuaManager.h"
#include "Tests/support/ObjectWorld.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Times LuaManager::Update over 1,000 objects that run the same Lua script. ScriptedLevel writes
// the script and a level to a temporary folder, loads them through the factory and runs world
// frames until the scripts are registered. RunFrames then times Update alone, at a fixed step of
// 1/60 s. The two benchmarks differ only in the body of the script's Update, so the gap between
// them is the cost of moving an object from Lua.
constexpr int ScriptedObjects = 1000;

/// A throw-away game folder holding one script and a level of scripted objects, read by the real Factory.
struct ScriptedLevel
{
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("ostrel_script_bench_" + std::to_string(::getpid()));
    fs::path previous = fs::current_path();
    std::unique_ptr<ObjectWorld> world;
    std::unique_ptr<LuaManager> lua;

    explicit ScriptedLevel(const std::string& script)
    {
        fs::create_directories(root / "Assets" / "Lua");
        fs::create_directories(root / "Assets" / "Levels");
        // The script and level paths below are relative, so the working directory must change
        // before they are written or read.
        fs::current_path(root);
        std::ofstream("Assets/Lua/bench.lua") << script;
        std::string level = "<dummy>\n";
        for (int i = 0; i < ScriptedObjects; ++i)
            level += "<GameObject name=\"S" + std::to_string(i) + "\"><Transform/>"
                     "<Script><FileName string=\"bench.lua\"/></Script></GameObject>\n";
        // The temporary stream closes at the end of this statement, so the level is fully on disk
        // before the reader opens it.
        std::ofstream("Assets/Levels/bench.xml") << level << "</dummy>\n";
        world = std::make_unique<ObjectWorld>();
        lua = std::make_unique<LuaManager>();
        XMLSerializer reader("Assets/Levels/bench.xml");
        world->factory->ReadGameObjects(reader, -1, nullptr);
        while (lua->Scripts().size() < ScriptedObjects)
            world->Frame();
    }
    ~ScriptedLevel()
    {
        world->factory->DestroyAllGameObjects();
        world->Frame();
        lua.reset();
        world.reset();
        // Leaves the folder before deleting it, since it is still the working directory here.
        fs::current_path(previous);
        fs::remove_all(root);
    }
};

void RunFrames(benchmark::State& state, const char* script)
{
    ScriptedLevel level(script);
    for (auto _ : state)
        level.lua->Update(1.0f / 60.0f);
    // Counts script updates, not frames: 50 iterations report 50,000 items.
    state.SetItemsProcessed(state.iterations() * ScriptedObjects);
}

void BM_LuaFrameMovingObjects(benchmark::State& state)
{
    RunFrames(state, "function Update(obj) local p = obj:GetPosition() obj:SetPosition(p.x + 0.01, p.y, p.z) end\n"
                     "function OnExit(obj) end\n");
}

void BM_LuaFrameEmptyUpdate(benchmark::State& state)
{
    RunFrames(state, "function Update(obj) end\nfunction OnExit(obj) end\n");
}
}

BENCHMARK(BM_LuaFrameMovingObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuaFrameEmptyUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
