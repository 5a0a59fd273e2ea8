// The cost of the frame loops' hand-off between the two threads, and how evenly FRC holds its frame time.
#include "core/FRC.h"
#include "core/Semaphore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
/// The ten frame semaphores with the exact exchange both loops run each frame, and no systems in between.
struct HandOff
{
    Semaphore startGraphics{"StartGraphics", 0, 1};
    Semaphore endGraphics{"EndGraphics", 0, 1};
    Semaphore startFactory{"StartFactory", 0, 1};
    Semaphore endFactory{"EndFactory", 0, 1};
    Semaphore levelInit{"LevelInit", 0, 1};
    Semaphore frameStartGraphics{"FrameStartGraphics", 0, 1};
    Semaphore frameStartUpdate{"FrameStartUpdate", 0, 1};
    Semaphore restart{"Restart", 0, 1};
    Semaphore frameEndGraphics{"FrameEndGraphics", 0, 1};
    Semaphore frameEndUpdate{"FrameEndUpdate", 0, 1};
    std::atomic<bool> running{true};

    void UpdateFrame()
    {
        startFactory.Release();
        endFactory.Wait(-1);
        frameStartGraphics.Wait(-1);
        frameStartUpdate.Release();
        startGraphics.Release();
        endGraphics.Wait(-1);
        frameEndGraphics.Wait(-1);
        frameEndUpdate.Release();
    }

    void MainFrame()
    {
        startFactory.Wait(-1);
        endFactory.Release();
        frameStartGraphics.Release();
        frameStartUpdate.Wait(-1);
        startGraphics.Wait(-1);
        endGraphics.Release();
        frameEndGraphics.Release();
        frameEndUpdate.Wait(-1);
    }
};
}

static void BM_EmptyFrameHandOff(benchmark::State& state)
{
    HandOff handOff;
    const std::int64_t frames = state.max_iterations;
    std::thread update([&] {
        for (std::int64_t i = 0; i < frames; ++i)
            handOff.UpdateFrame();
    });
    for (auto _ : state)
        handOff.MainFrame();
    update.join();
}
BENCHMARK(BM_EmptyFrameHandOff)->Iterations(20000)->UseRealTime();

static void BM_FRCJitterOver600Frames(benchmark::State& state)
{
    FRC frc;
    for (auto _ : state)
    {
        double worst = 0.0, sum = 0.0;
        for (int i = 0; i < 600; ++i)
        {
            frc.frameStart = FRC::GetTime();
            frc.EndFrame();
            const double late = frc.frameTime - frc.targetFrameTime;
            worst = std::max(worst, late);
            sum += late;
        }
        state.counters["mean_late_us"] = sum / 600 * 1e6;
        state.counters["worst_late_us"] = worst * 1e6;
        state.counters["average_fps"] = frc.averageFrameRate;
    }
}
BENCHMARK(BM_FRCJitterOver600Frames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
