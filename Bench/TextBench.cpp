// Costs of the CPU side of texts and beams: a menu string's layout, the frame-rate cells rebuilt every
// frame, and a shot's strip built and regenerated as a mode 2 beam does every drawn frame.
#include "graphics/BeamMesh.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Text.h"

#include <benchmark/benchmark.h>

namespace
{
// Times the CPU work of building text quads and beam strips, with no window or renderer set up.
// Each benchmark keeps its output buffers or mesh outside the loop and reuses them, and
// DoNotOptimize keeps the results from being discarded. The argument sets the text length or the
// ray count.
void TextLayout(benchmark::State& state)
{
    std::map<char, FontGlyph> glyphs;
    for (char c = 32; c < 127; ++c)
        glyphs[c] = {0, 9.0f, 12.0f, 10, 12};
    const std::string text(static_cast<std::size_t>(state.range(0)), 'A');
    std::vector<float> positions, uvs;
    std::vector<std::uint16_t> indices;
    for (auto _ : state)
    {
        Text::BuildMesh(text, &glyphs, positions, uvs, indices);
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(TextLayout)->Arg(16)->Arg(256);

void FrameRateCells(benchmark::State& state)
{
    std::vector<float> positions, uvs;
    for (auto _ : state)
    {
        GraphicsManager::BuildFPSVertices(GraphicsManager::FormatFPS(59.94).c_str(), positions, uvs);
        benchmark::DoNotOptimize(positions.data());
    }
}
BENCHMARK(FrameRateCells);

void ShotBuild(benchmark::State& state)
{
    BeamMesh mesh;
    mesh.mode = 2;
    mesh.rays = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        mesh.Build({0, 0, 0}, {0, 0, 400}, 30.0f, 10.0f);
        benchmark::DoNotOptimize(mesh.positions.data());
    }
}
BENCHMARK(ShotBuild)->Arg(1)->Arg(4);

void ShotRegenerate(benchmark::State& state)
{
    BeamMesh mesh;
    mesh.mode = 2;
    mesh.rays = static_cast<int>(state.range(0));
    // Built once outside the loop, so only the regeneration is timed.
    mesh.Build({0, 0, 0}, {0, 0, 400}, 30.0f, 10.0f);
    float wave = 1.0f;
    for (auto _ : state)
    {
        // Steps the wave down by 0.1 from 1, so the first call gets 0.9; once it is no longer
        // above -1, the next call starts again at 1.
        wave = wave > -1.0f ? wave - 0.1f : 1.0f;
        mesh.Regenerate({0, 0, 0}, {0, 0, 400}, wave);
        benchmark::DoNotOptimize(mesh.positions.data());
    }
}
BENCHMARK(ShotRegenerate)->Arg(1)->Arg(4);
}

BENCHMARK_MAIN();
