// The cost of the frame loops' hand-off between the two threads, and how evenly FRC holds its frame time.
#include "core/FRC.h"
#include "core/Semaphore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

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

// Frame pacing when nothing is render-bound: both loops run the whole exchange of every frame with FRC
// holding the update thread's frame to 1/60 s, and each frame start is compared with the one before.
// The report gives how far the periods stray from the target frame time: the 99th percentile must stay
// within 0.5 ms.
static void BM_FramePacingOver300Frames(benchmark::State& state)
{
    constexpr int Frames = 300;
    for (auto _ : state)
    {
        HandOff handOff;
        FRC frc;
        std::vector<double> starts;
        starts.reserve(Frames);
        std::thread update([&] {
            for (int i = 0; i < Frames; ++i)
            {
                frc.frameStart = FRC::GetTime();
                starts.push_back(frc.frameStart);
                handOff.startFactory.Release();
                handOff.endFactory.Wait(-1);
                handOff.frameStartGraphics.Wait(-1);
                handOff.frameStartUpdate.Release();
                handOff.startGraphics.Release();
                handOff.endGraphics.Wait(-1);
                frc.EndFrame();
                handOff.frameEndGraphics.Wait(-1);
                handOff.frameEndUpdate.Release();
            }
        });
        for (int i = 0; i < Frames; ++i)
            handOff.MainFrame();
        update.join();
        std::vector<double> off;
        for (std::size_t i = 1; i < starts.size(); ++i)
            off.push_back(std::abs(starts[i] - starts[i - 1] - frc.targetFrameTime));
        std::sort(off.begin(), off.end());
        state.counters["p99_off_ms"] = off[off.size() * 99 / 100] * 1e3;
        state.counters["median_off_ms"] = off[off.size() / 2] * 1e3;
        state.counters["worst_off_ms"] = off.back() * 1e3;
        state.counters["mean_period_ms"] = (starts.back() - starts.front()) / (starts.size() - 1) * 1e3;
    }
}
BENCHMARK(BM_FramePacingOver300Frames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
