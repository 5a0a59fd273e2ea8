// 200 generated textures and meshes read through the five loader threads, against the same files
// read and decoded one after the other on a single thread.
#include "graphics/DdsImage.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "objects/Asset.h"
#include "objects/ResourcesManager.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
// Keep this even. The constructor writes AssetCount / 2 files of each kind, while the benchmarks
// ask for indices 0 to AssetCount - 1: with 201, index 200 would name t100.dds, which is never
// written.
constexpr int AssetCount = 200;

/// Writes 100 textures and 100 meshes into a scratch game folder once, and works from there.
class BenchData
{
public:
    BenchData()
    {
        namespace fs = std::filesystem;
        // The process id keeps two runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("ostrel_bench_" + std::to_string(::getpid()));
        for (const char* folder : {"Textures", "Meshes", "Sounds"})
            fs::create_directories(root / "Assets" / folder);
        // The relative "Assets/..." paths below resolve against the working directory, so this has
        // to come before WriteDefaults and the loop.
        fs::current_path(root);
        WriteDefaults();
        for (int i = 0; i < AssetCount / 2; ++i)
        {
            WriteDds("Assets/Textures/t" + std::to_string(i) + ".dds", Texture(i));
            std::ofstream("Assets/Meshes/m" + std::to_string(i) + ".obj") << Grid(i);
        }
    }
    ~BenchData() { std::filesystem::remove_all(root); }

    // Even indices are textures and odd ones meshes: 0 gives t0.dds, 1 gives m0.obj, 199 gives
    // m99.obj. Type splits by the same parity, so the two must change together.
    static std::string Name(int i) { return i % 2 == 0 ? "t" + std::to_string(i / 2) + ".dds" : "m" + std::to_string(i / 2) + ".obj"; }
    static int Type(int i) { return i % 2 == 0 ? TextureAsset : MeshAsset; }

private:
    static DdsImage Texture(int seed)
    {
        DdsImage image;
        image.format = DdsImage::Format::RGBA8;
        // Halving from 256 down to 1 gives a full chain of nine mip levels.
        for (int s = 256; s >= 1; s /= 2)
        {
            DdsImage::Level level{s, s, std::vector<std::uint8_t>(size_t(s) * s * 4)};
            for (size_t p = 0; p < level.data.size(); ++p)
                level.data[p] = std::uint8_t(p * 31 + seed);
            image.levels.push_back(level);
        }
        return image;
    }

    // A 40x40 grid of quads with positions, uvs and normals.
    static std::string Grid(int seed)
    {
        std::ostringstream text;
        const int n = 40;
        // Both bounds are inclusive, as 40 quads a side need 41 x 41 = 1,681 vertices. Position,
        // uv and normal are written together, so one index serves for all three in the faces.
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x)
                text << "v " << x << ' ' << ((x * y + seed) % 7) * 0.1 << ' ' << y << "\nvt " << x / float(n) << ' '
                     << y / float(n) << "\nvn 0 1 0\n";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                // OBJ indices start at 1 and a row holds n + 1 vertices. The first quad has a = 1,
                // b = 2, c = 43, d = 42, and is split into the triangles a-b-c and a-c-d.
                const int a = y * (n + 1) + x + 1, b = a + 1, c = a + n + 2, d = a + n + 1;
                text << "f " << a << '/' << a << '/' << a << ' ' << b << '/' << b << '/' << b << ' ' << c << '/' << c << '/' << c << '\n';
                text << "f " << a << '/' << a << '/' << a << ' ' << c << '/' << c << '/' << c << ' ' << d << '/' << d << '/' << d << '\n';
            }
        return text.str();
    }

    static void WriteDefaults()
    {
        const std::filesystem::path game = OSTREL_BENCH_GAME_DIR;
        for (const char* file : {"Textures/DefaultTex.dds", "Meshes/DefaultCube.obj", "Sounds/DefaultEmpty.wav"})
            std::filesystem::copy_file(game / "Assets" / file, std::filesystem::path("Assets") / file,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path root;
};

BenchData& Data()
{
    // Built on the first call and shared by both benchmarks; the folder is removed when the
    // program exits.
    static BenchData data;
    return data;
}

void LoaderThreads(benchmark::State& state)
{
    // Called ahead of the loop so that writing the files is not timed.
    Data();
    SetMessageBoxHook([](const std::string&, const std::string&) {});
    for (auto _ : state)
    {
        // New managers in each iteration, so no asset is still held from the one before.
        GraphicsManager graphics;
        auto resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
        // All requests go in before the first wait, which lets the loaders work on them side by
        // side.
        for (int i = 0; i < AssetCount; ++i)
            resources->GetAsset(BenchData::Type(i), BenchData::Name(i));
        for (int i = 0; i < AssetCount; ++i)
        {
            const std::string name = BenchData::Name(i);
            // The asset is looked up again after each sleep, and the wait ends once the name no
            // longer gives a default one.
            for (Asset* held = resources->FindAsset(name); held->isDefault; held = resources->FindAsset(name))
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            resources->ReleaseAsset(name);
        }
        resources->StopLoaderThreads();
    }
    state.SetItemsProcessed(state.iterations() * AssetCount);
}

void OneThread(benchmark::State& state)
{
    Data();
    for (auto _ : state)
        for (int i = 0; i < AssetCount; ++i)
        {
            // Each asset is freed before the next is created, so that cost is timed too.
            std::unique_ptr<Asset> asset(ResourcesManager::CreateAsset(BenchData::Type(i), BenchData::Name(i)));
            benchmark::DoNotOptimize(asset.get());
        }
    state.SetItemsProcessed(state.iterations() * AssetCount);
}
}

// Wall time is needed here: the main thread mostly sleeps while the loaders work, so its own CPU
// time would say little.
BENCHMARK(LoaderThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
