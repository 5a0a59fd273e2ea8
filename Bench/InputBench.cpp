#include "platform/InputSnapshot.h"
#include "platform/KeyTable.h"

#include <benchmark/benchmark.h>

// The update thread's share of reading input: one hand-over of the whole device state.
static void SnapshotTake(benchmark::State& state)
{
    InputSnapshot snapshot;
    for (auto _ : state)
    {
        snapshot.SetKey(0x11, true);
        snapshot.AddMouseMotion(1, 1);
        InputReading reading = snapshot.Take();
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(SnapshotTake);

// The main thread's cost per key event.
static void KeyTableLookup(benchmark::State& state)
{
    int scancode = 4;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DirectInputKeyFromScancode(scancode));
        scancode = scancode == 100 ? 4 : scancode + 1;
    }
}
BENCHMARK(KeyTableLookup);

BENCHMARK_MAIN();
