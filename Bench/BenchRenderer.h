#pragma once

// The renderer the frame benchmarks draw with: a 1280x720 window and the real managers, made from any folder
// without a message box, and the per-pass timing of a run of frames.

#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/Profiler2.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/ResourcesManager.h"
#include "objects/SpaceManager.h"
#include "objects/TransformManager.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PlatformWindow.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace BenchRenderer
{
constexpr int Width = 1280;
constexpr int Height = 720;

struct Renderer
{
    Renderer()
    {
        std::filesystem::current_path(OSTREL_GAME_DIR);
        SetMessageBoxHook([](const std::string&, const std::string&) {});
        engine.fullScreen = false;
        engine.width = Width;
        engine.height = Height;
        window = std::make_unique<PlatformWindow>("ostrel test", 0, 0, Width, Height);
        logic.Init();
        gm = std::make_unique<GraphicsManager>(window.get(), nullptr);
        resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
        resources->UploadDefaults();
        gm->Init();
    }
    ~Renderer()
    {
        factory.DestroyAllGameObjects();
        factory.Update(0.0f);
        factory.Shutdown();
        transforms.Shutdown();
        logic.Shutdown();
        gm->Shutdown();
        resources.reset();
        gm.reset();
        window.reset();
    }
    /// Waits until the loaders and the upload queue are idle, uploading as it goes.
    void Settle()
    {
        for (int i = 0; i < 5000; ++i)
        {
            bool busy = !resources->IsLoadQueueEmpty() || gm->AreTasksPending();
            for (int k = 0; k < ResourcesManager::LoaderCount; ++k)
                busy = busy || resources->IsLoaderBusy(k);
            if (!busy)
                return;
            gm->ProcessTask();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Engine engine{Engine::WithoutSystems{}, false};
    ObjectAllocatorRegistry registry;
    Factory factory;
    TransformManager transforms;
    SpaceManager spaces;
    GameLogicManager logic;
    std::unique_ptr<PlatformWindow> window;
    std::unique_ptr<GraphicsManager> gm;
    std::unique_ptr<ResourcesManager> resources;
};

/// Draws a frame per iteration (ending in glFinish, as a swap would wait), then as many frames again with
/// the time of each pass in "<pass>_ms" (glFinish after each pass, so the GPU work is counted where it
/// happens; those frames are not in the iteration time, as the extra waits would slow them).
inline void RunFrames(benchmark::State& state, Renderer& renderer)
{
    for (auto _ : state)
    {
        renderer.gm->Update(0.0f);
        glFinish();
        // The main loop forgets the frame's profiler sections after each frame, too.
        Profiler2::EndFrame();
    }
    std::map<std::string, double> passSeconds;
    std::string current;
    std::int64_t started = Clock::Counter();
    const double tick = 1.0 / static_cast<double>(Clock::Frequency());
    renderer.gm->passHook = [&](const std::string& pass) {
        glFinish();
        std::int64_t now = Clock::Counter();
        if (!current.empty())
            passSeconds[current] += static_cast<double>(now - started) * tick;
        current = pass;
        started = now;
    };
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        renderer.gm->Update(0.0f);
        Profiler2::EndFrame();
    }
    for (auto& [pass, seconds] : passSeconds)
        state.counters[pass + "_ms"] = benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
    renderer.gm->passHook = nullptr;
}
}
