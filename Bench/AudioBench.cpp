// The sound system's cost per frame with 100 positioned voices whose objects move and whose volumes change,
// the frame cost of refilling streamed music voices at the output's real pace, and the decode time of the shipped MP3 and OGG files on the five loader threads against one thread.
#include "audio/AudioCmp.h"
#include "audio/AudioManager.h"
#include "audio/FMODSound.h"
#include "audio/Sound.h"
#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Asset.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/ResourcesManager.h"
#include "objects/SceneManager.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "objects/TransformManager.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The shipped MP3 and OGG files: effects, loops and music cues.
const char* const soundFiles[] = {
    "Column_Crystal_Grow_Shrink_Hit.mp3", "Column_Grow_First_Time.mp3", "LD_opening.mp3", "LRS_activation_01.mp3",
    "Laser_Final_Room_Music.mp3", "Tower_Constant_Loop.mp3", "elevator_loop.mp3", "lvl_05_01_intro.mp3",
    "nexo_loop.mp3", "player_footsteps.mp3", "Column_Standard_Grow_Shrink_Loop.ogg", "LD_closing.ogg",
    "ambience_indoors_generic_01.ogg", "ending.ogg", "laserworld_loop.ogg", "maze_loop.ogg", "tower_moving.ogg",
    "wind_outside_1.ogg"};

struct InGameFolder
{
    InGameFolder()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        SetMessageBoxHook([](const std::string&, const std::string&) {});
        std::filesystem::current_path(OSTREL_BENCH_GAME_DIR);
    }
};

struct World
{
    InGameFolder folder;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(Engine::WithoutSystems{}, false);
    std::unique_ptr<ObjectAllocatorRegistry> registry = std::make_unique<ObjectAllocatorRegistry>();
    std::unique_ptr<Factory> factory = std::make_unique<Factory>();
    std::unique_ptr<LevelManager> levels = std::make_unique<LevelManager>();
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    std::unique_ptr<GameLogicManager> logic = std::make_unique<GameLogicManager>();
    std::unique_ptr<TransformManager> transforms = std::make_unique<TransformManager>();
    std::unique_ptr<SpaceManager> spaces = std::make_unique<SpaceManager>();
    std::unique_ptr<AudioManager> audio = std::make_unique<AudioManager>();

    World()
    {
        logic->Init();
        audio->Init();
    }
    ~World()
    {
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        transforms->Shutdown();
        logic->Shutdown();
    }
};

void BM_HundredPositionedVoicesPerFrame(benchmark::State& state)
{
    World world;
    // A loop decoded whole (the longer ones stream: their row is below).
    FMODSound hum("Column_Standard_Grow_Shrink_Loop.ogg");
    hum.isDefault = false;
    std::vector<Transform*> transforms;
    std::vector<Sound*> sounds;
    for (int i = 0; i < 100; ++i)
    {
        GameObject* object = world.factory->NewGameObject(-1);
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->position = glm::vec3(float(i % 10) * 5.0f, 0.0f, float(i / 10) * 5.0f);
        object->AddComponent("Transform", transform);
        auto* cmp = static_cast<AudioCmp*>(world.factory->CreateComponent("AudioCmp"));
        Sound* sound = cmp->AddSound("Column_Standard_Grow_Shrink_Loop.ogg");
        sound->Loop = -1;
        sound->asset = &hum; // a loaded asset, so the update swaps nothing in
        object->AddComponent("AudioCmp", cmp);
        transforms.push_back(transform);
        sounds.push_back(sound);
    }
    world.factory->Update(1.0f / 60.0f);
    for (Sound* sound : sounds)
        sound->Play();
    float t = 0.0f;
    for (auto _ : state)
    {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < sounds.size(); ++i)
        {
            transforms[i]->position.y = t;
            sounds[i]->MaxVolume = 0.5f + 0.5f * float(i % 2);
        }
        world.audio->Update(1.0f / 60.0f);
    }
    // The sounds give back no reference: they never took one from a resource manager.
    for (Sound* sound : sounds)
    {
        sound->Clear();
        sound->asset = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

// Eight voices of a streamed music cue, stepped at the frame pace so the output plays their queues and every
// few frames one of them is refilled from its decoder: the time of the audio update per frame.
void BM_StreamedMusicRefillPerFrame(benchmark::State& state)
{
    World world;
    FMODSound music("Laser_Final_Room_Music.mp3");
    music.isDefault = false;
    if (!music.IsStreamed())
    {
        state.SkipWithError("the music cue is not streamed");
        return;
    }
    GameObject* object = world.factory->NewGameObject(-1);
    object->AddComponent("Transform", world.factory->CreateComponent("Transform"));
    auto* cmp = static_cast<AudioCmp*>(world.factory->CreateComponent("AudioCmp"));
    Sound* sound = cmp->AddSound("Laser_Final_Room_Music.mp3");
    sound->Loop = -1;
    sound->Type = 0;
    sound->asset = &music;
    object->AddComponent("AudioCmp", cmp);
    world.factory->Update(1.0f / 60.0f);
    for (int i = 0; i < 8; ++i)
        sound->Play();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.audio->Update(1.0f / 60.0f);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    sound->Clear();
    sound->asset = nullptr;
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeOnFiveLoaderThreads(benchmark::State& state)
{
    InGameFolder folder;
    for (auto _ : state)
    {
        auto resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
        for (const char* name : soundFiles)
            resources->GetAsset(SoundAsset, name);
        for (const char* name : soundFiles)
        {
            for (Asset* held = resources->FindAsset(name); held->isDefault; held = resources->FindAsset(name))
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            resources->ReleaseAsset(name);
        }
        resources->StopLoaderThreads();
    }
    state.SetItemsProcessed(state.iterations() * std::size(soundFiles));
}

void BM_DecodeOnOneThread(benchmark::State& state)
{
    InGameFolder folder;
    for (auto _ : state)
        for (const char* name : soundFiles)
        {
            FMODSound sound(name);
            benchmark::DoNotOptimize(sound.GetFrameCount());
        }
    state.SetItemsProcessed(state.iterations() * std::size(soundFiles));
}
}

BENCHMARK(BM_HundredPositionedVoicesPerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamedMusicRefillPerFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(180);
BENCHMARK(BM_DecodeOnFiveLoaderThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
