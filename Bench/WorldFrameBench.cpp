// Both threads' frame times in the shipped world at the busiest stages of its walk, as the game runs them: the
// whole Engine (main thread rendering, update thread playing, level-load thread streaming) on lvl_World01 in a
// 1280x720 window, the player carried to (a) the axe-column room in its mode 2 and (b) the final room while the
// heart sphere's closing sequence runs (the lasers switch on and the sphere sinks as the bridges fade in, then the
// elevator ride). Every frame's times come from the engine's two section profilers, read at the end of the frame
// through the loops' profiler-log key; nothing is timed here by hand.
#include "app/GameSetup.h"
#include "core/DebugKeys.h"
#include "core/Engine.h"
#include "core/Profiler.h"
#include "core/Profiler2.h"
#include "environment/HeartSphereBehavior.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"
#include "platform/MessageBox.h"
#include "player/PlayerBehavior.h"
#include "puzzles/AxeColumnRoomBehavior.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using WallClock = std::chrono::steady_clock;

// The stages measured, in the order of the walk.
enum Stage { AxeRoom, FinaleEntrance, FinaleRide, StageCount };
constexpr std::array<const char*, StageCount> StageNames = {"axe room, mode 2", "finale: lasers, sphere, bridges",
                                                            "finale: elevator ride"};
// A whole cycle of the axe room's mode 2: its floor and pillars down for 7 s, up again for 6 s.
constexpr double AxeRoomSeconds = 14.0;
// The frame of each stage whose view is written with OSTREL_SHOTS_DIR.
constexpr std::size_t PictureFrame = 4;
// Frames given to a place after the player is carried there, and then until the loaders are idle, before timing.
constexpr int SettleFrames = 120;
// A phase of the walk that does not end within this long ends the walk (the longest, the ride, is 20 s).
constexpr double StageDeadlineSeconds = 120.0;

const glm::vec3 AxeRoomView(105.0f, 236.0f, 335.0f);        // at the room's near edge, looking along +z
const glm::vec3 AxeRoomDirection(0.0f, -0.15f, 1.0f);
const glm::vec3 FinalLanding(1360.0f, 40.0f, -35.0f);       // where the final transition puts the player
const glm::vec3 FinalStart(1360.0f, 40.0f, -25.0f);         // past the start line at z = -30
const glm::vec3 ElevatorPlatform(1360.0f, 42.0f, 137.0f);   // on the elevator trigger
const glm::vec3 FinalDirection(0.0f, 0.0f, 1.0f);
// The player's centre stands this high above the platform's (half the platform and half the player), and
// counts as left behind this far below that.
constexpr float PlatformToPlayer = 6.0f;
constexpr float LeftBehind = 3.0f;

/// One thread's frames of one stage: per frame, each section's path ("Engine/Graphics/Render") with its time
/// summed over the frame and the number of times it ran.
struct ThreadFrames
{
    struct Section
    {
        double seconds = 0.0;
        int runs = 0;
    };
    std::vector<std::map<std::string, Section>> frames;
};

struct StageFrames
{
    ThreadFrames main;
    ThreadFrames update;
    bool reached = false;
    double seconds = 0.0;
    glm::vec3 firstEye{0.0f};
    glm::vec3 lastEye{0.0f};
};

/// The frame's records flattened to paths; the records come in opening order, the root ("Engine") first.
std::map<std::string, ThreadFrames::Section> Flatten(const std::vector<ProfilerData>& records)
{
    std::vector<int> parent(records.size(), -1);
    for (std::size_t i = 0; i < records.size(); ++i)
        for (int child : records[i].children)
            parent[child] = static_cast<int>(i);
    std::vector<std::string> paths(records.size());
    std::map<std::string, ThreadFrames::Section> sections;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        paths[i] = parent[i] < 0 ? records[i].name : paths[parent[i]] + "/" + records[i].name;
        ThreadFrames::Section& section = sections[paths[i]];
        section.seconds += records[i].seconds;
        ++section.runs;
    }
    return sections;
}

/// With OSTREL_SHOTS_DIR set, the stage's view as a PNG there ("world-frame-N.png"), so a run shows what it
/// timed. Main thread, between frames: the back buffer still holds the frame just drawn.
void WriteStagePicture(int stage)
{
    const char* shots = std::getenv("OSTREL_SHOTS_DIR");
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (!shots || width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL's rows run from the bottom, PNG's from the top.
    stbi_flip_vertically_on_write(1);
    const std::string path = std::string(shots) + "/world-frame-" + std::to_string(stage) + ".png";
    stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
}

/// A copy of the game folder that starts straight in the world: the shipped data linked in, the level list
/// rewritten so lvl_World01 is the start level, and the settings and save file in a folder of its own.
class WorldGameFolder
{
public:
    WorldGameFolder()
    {
        char pattern[] = "/tmp/ostrel-world-bench-XXXXXX";
        root = mkdtemp(pattern);
        const fs::path game = fs::path(OSTREL_BENCH_GAME_DIR);
        fs::create_directories(root / "Assets" / "Levels");
        for (const auto& entry : fs::directory_iterator(game / "Assets"))
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), root / "Assets" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(game / "Assets" / "Levels"))
            if (entry.path().filename() != "ListLevels.xml")
                fs::create_symlink(entry.path(), root / "Assets" / "Levels" / entry.path().filename());
        fs::create_symlink(game / "Config", root / "Config");
        std::ofstream(root / "Assets" / "Levels" / "ListLevels.xml")
            << "<?xml version=\"1.0\"?>\n"
               "<Level name=\"lvl_MainMenu\"><file name=\"lvl_MainMenu.xml\"/><type value=\"2\"/>"
               "<initLevel value=\"false\"/></Level>\n"
               "<Level name=\"lvl_World01\"><file name=\"lvl_World01.xml\"/><type value=\"1\"/>"
               "<initLevel value=\"true\"/></Level>\n";
        fs::create_directories(root / "xdg" / "Ostrel");
        // Language, invert x and y, volumes, mouse sensitivity, windowed, 1280x720.
        std::ofstream(root / "xdg" / "Ostrel" / "ostrel.cfg") << "1,0,0,0.80,0.80,0.80,0.70,0,1280,720";
        setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
        previous = fs::current_path();
        fs::current_path(root);
    }
    ~WorldGameFolder()
    {
        fs::current_path(previous);
        std::error_code error;
        fs::remove_all(root, error);
    }
    WorldGameFolder(const WorldGameFolder&) = delete;
    WorldGameFolder& operator=(const WorldGameFolder&) = delete;

private:
    fs::path root;
    fs::path previous;
};

/// Carries the player through the walk, one step per main-thread frame, while the update thread waits for the
/// factory: the player is moved through its own respawn (body, camera and all), the axe room's modes are entered
/// as its keys do, and the final room's sequence is started by the player crossing its start line.
class WalkDirector
{
public:
    explicit WalkDirector(Engine& engine) : engine(engine) {}

    /// The stage whose frames are recorded now, or -1.
    int RecordedStage() const { return recorded.load(); }
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    std::array<bool, StageCount> reached{};
    std::array<double, StageCount> stageSeconds{};
    int platformReturns = 0;
    // Where the camera was when each stage began and ended: the run shows it timed the places it meant to.
    std::array<glm::vec3, StageCount> firstEye{};
    std::array<glm::vec3, StageCount> lastEye{};

    /// Runs at "M got StartFactory": the update thread is waiting for the factory, the main thread owns the world.
    void Advance()
    {
        ++framesInPhase;
        switch (phase)
        {
        case WaitForPlay:
            if (Player() && Player()->state == PlayerBehavior::Playing && framesInPhase > 30)
                CarryTo(AxeRoomView, AxeRoomDirection, SettleAxeRoom);
            break;
        case SettleAxeRoom:
            if (Settled())
            {
                AxeColumnRoomBehavior* room = FindAxeRoom();
                if (!room)
                    return Fail("the world has no axe room");
                room->EnterMode1();
                room->EnterMode2();
                Record(AxeRoom, TimeAxeRoom);
            }
            break;
        case TimeAxeRoom:
            if (Seconds() >= AxeRoomSeconds)
            {
                StopRecording();
                CarryTo(FinalLanding, FinalDirection, SettleFinalRoom);
            }
            break;
        case SettleFinalRoom:
            if (Sphere() && Settled())
                CarryTo(FinalStart, FinalDirection, WaitForLasers);
            break;
        case WaitForLasers:
            if (Sphere() && Sphere()->elevatorStarted)
                Record(FinaleEntrance, TimeEntrance);
            break;
        case TimeEntrance:
            if (!Sphere())
                return Fail("the heart sphere went away");
            if (Sphere()->entranceDone)
            {
                StopRecording();
                CarryTo(ElevatorPlatform, FinalDirection, WaitForRide);
            }
            break;
        case WaitForRide:
            if (Sphere() && Sphere()->riding)
                Record(FinaleRide, TimeRide);
            break;
        case TimeRide:
            if (!Sphere() || !Sphere()->riding)
            {
                StopRecording();
                Finish();
            }
            else
                KeepOnPlatform();
            break;
        case Done:
            break;
        }
        if (phase != Done && Seconds() > StageDeadlineSeconds)
            Fail("stuck at phase " + std::to_string(phase) + " of the walk");
    }

private:
    enum Phase
    {
        WaitForPlay,
        SettleAxeRoom,
        TimeAxeRoom,
        SettleFinalRoom,
        WaitForLasers,
        TimeEntrance,
        WaitForRide,
        TimeRide,
        Done
    };

    GameObject* Find(const char* name) const { return engine.factory->FindGameObjectByName(name); }
    PlayerBehavior* Player() const
    {
        GameObject* object = Find("Player");
        return object ? static_cast<PlayerBehavior*>(object->has("PlayerBehavior")) : nullptr;
    }
    HeartSphereBehavior* Sphere() const
    {
        GameObject* object = Find("Heart_Sphere");
        return object ? object->Get<HeartSphereBehavior>() : nullptr;
    }
    AxeColumnRoomBehavior* FindAxeRoom() const
    {
        GameObject* object = Find("World01_AxeRoom");
        return object ? object->Get<AxeColumnRoomBehavior>() : nullptr;
    }
    glm::vec3 Eye() const { return engine.graphicsManager->GetCurrentCamera().eye; }
    double Seconds() const { return std::chrono::duration<double>(WallClock::now() - phaseStart).count(); }

    void Next(Phase next)
    {
        phase = next;
        framesInPhase = 0;
        phaseStart = WallClock::now();
    }
    void CarryTo(const glm::vec3& position, const glm::vec3& direction, Phase next)
    {
        PlayerBehavior* player = Player();
        if (!player)
            return Fail("the world has no player");
        player->respawnPosition = position;
        player->respawnDirection = glm::normalize(direction);
        player->restartPending = true;
        Next(next);
    }
    /// At a few frames a second the platform rises tens of units a frame and leaves the player behind in the
    /// pit; the bench puts it back on, so the ride is timed as a player sees it, and counts how often.
    void KeepOnPlatform()
    {
        Transform* platform = Sphere()->bridgeTransforms[0];
        PlayerBehavior* player = Player();
        if (!platform || !player || !player->transform)
            return;
        const glm::vec3 onPlatform(player->transform->position.x, platform->position.y + PlatformToPlayer,
                                   player->transform->position.z);
        if (player->transform->position.y > onPlatform.y - LeftBehind)
            return;
        ++platformReturns;
        player->respawnPosition = onPlatform;
        player->respawnDirection = FinalDirection;
        player->restartPending = true;
    }
    /// The place has had its frames, and every texture and mesh it asked for is uploaded.
    bool Settled() const
    {
        if (framesInPhase < SettleFrames)
            return false;
        bool busy = !engine.resourcesManager->IsLoadQueueEmpty() || engine.graphicsManager->AreTasksPending();
        for (int k = 0; k < ResourcesManager::LoaderCount; ++k)
            busy = busy || engine.resourcesManager->IsLoaderBusy(k);
        return !busy;
    }
    void Record(Stage stage, Phase next)
    {
        reached[stage] = true;
        firstEye[stage] = Eye();
        recorded = stage;
        // Marks the game's output file, so what the game printed can be told apart by stage.
        std::printf("World frame bench: %s begins\n", StageNames[stage]);
        Next(next);
    }
    void StopRecording()
    {
        if (recorded.load() >= 0)
        {
            stageSeconds[recorded.load()] = Seconds();
            lastEye[recorded.load()] = Eye();
            std::printf("World frame bench: %s ends\n", StageNames[recorded.load()]);
        }
        recorded = -1;
    }
    void Fail(const std::string& why)
    {
        failure = why;
        StopRecording();
        Finish();
    }
    void Finish()
    {
        phase = Done;
        engine.levelManager->QuitLevel();
    }

    Engine& engine;
    Phase phase = WaitForPlay;
    int framesInPhase = 0;
    WallClock::time_point phaseStart = WallClock::now();
    std::atomic<int> recorded{-1};
    std::string failure;
};

struct Walk
{
    std::array<StageFrames, StageCount> stages;
    std::string failure;
    int platformReturns = 0;
    bool ran = false;
    double seconds = 0.0;
    std::string gameOutput;
};

/// The game's own printing (its loading steps, its sound messages) goes to a file while it runs, so the
/// benchmark's report stays readable; the file outlives the run for a look afterwards.
class GameOutputToFile
{
public:
    explicit GameOutputToFile(const std::string& path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0)
            return;
        savedOut = dup(1);
        savedErr = dup(2);
        dup2(file, 1);
        dup2(file, 2);
        close(file);
    }
    ~GameOutputToFile()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        if (savedOut >= 0)
        {
            dup2(savedOut, 1);
            dup2(savedErr, 2);
            close(savedOut);
            close(savedErr);
        }
    }
    GameOutputToFile(const GameOutputToFile&) = delete;
    GameOutputToFile& operator=(const GameOutputToFile&) = delete;

private:
    int savedOut = -1;
    int savedErr = -1;
};

Walk& TheWalk()
{
    static Walk walk;
    return walk;
}

/// Runs the game once through the walk; every benchmark reads its own stage of that one run.
const Walk& WalkOnce()
{
    Walk& walk = TheWalk();
    if (walk.ran)
        return walk;
    walk.ran = true;
    const WallClock::time_point start = WallClock::now();
    walk.gameOutput = (fs::temp_directory_path() / "ostrel-world-bench-game.txt").string();
    GameOutputToFile output(walk.gameOutput);
    WorldGameFolder folder;
    // A message is written to standard error instead of waiting on a box.
    SetMessageBoxHook([](const std::string& caption, const std::string& text) {
        std::cerr << caption << ": " << text << "\n";
    });
    const std::thread::id mainThread = std::this_thread::get_id();
    auto engine = std::make_unique<Engine>(nullptr, 0, false);
    WalkDirector director(*engine);
    engine->SetTraceHook([&](const std::string& step, float) {
        if (step == "M got StartFactory")
            director.Advance();
    });
    // Each loop asks for the profiler-log key once per frame, after its "Engine" section closed and before its
    // records are dropped: the moment its frame's tree is complete. Each thread reads its own profiler only.
    engine->SetKeyHook([&](int key) {
        if (key != DebugKeys::WriteProfilerLogs)
            return false;
        const int stage = director.RecordedStage();
        if (stage < 0)
            return false;
        const bool onMain = std::this_thread::get_id() == mainThread;
        ThreadFrames& frames = onMain ? walk.stages[stage].main : walk.stages[stage].update;
        frames.frames.push_back(Flatten((onMain ? Profiler2::Instance() : Profiler::Instance()).GetRecords()));
        if (onMain && frames.frames.size() == PictureFrame)
            WriteStagePicture(stage);
        return false;
    });
    engine->Init();
    engine->Update(0.0f);
    engine->Shutdown();
    engine.reset();
    SetMessageBoxHook(nullptr);
    for (int stage = 0; stage < StageCount; ++stage)
    {
        walk.stages[stage].reached = director.reached[stage];
        walk.stages[stage].seconds = director.stageSeconds[stage];
        walk.stages[stage].firstEye = director.firstEye[stage];
        walk.stages[stage].lastEye = director.lastEye[stage];
    }
    walk.failure = director.Failure();
    walk.platformReturns = director.platformReturns;
    walk.seconds = std::chrono::duration<double>(WallClock::now() - start).count();
    return walk;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

/// A section's time in every frame (0 where it did not run).
std::vector<double> SectionTimes(const ThreadFrames& frames, const std::string& path)
{
    std::vector<double> times;
    for (const auto& frame : frames.frames)
    {
        const auto found = frame.find(path);
        times.push_back(found == frame.end() ? 0.0 : found->second.seconds);
    }
    return times;
}

// The update thread's sections that wait: for the renderer, and for the frame-rate controller's next frame.
bool IsWait(const std::string& path)
{
    return path == "Engine/GraphicsWait" || path == "Engine/FRC";
}

/// The thread's own work in every frame: its top-level sections but the waits (the main thread's waits for the
/// update thread and its buffer swap lie outside its sections).
std::vector<double> WorkTimes(const ThreadFrames& frames)
{
    std::vector<double> times;
    for (const auto& frame : frames.frames)
    {
        double work = 0.0;
        for (const auto& [path, section] : frame)
            if (path.rfind("Engine/", 0) == 0 && path.find('/', 7) == std::string::npos && !IsWait(path))
                work += section.seconds;
        times.push_back(work);
    }
    return times;
}

/// Every section path that ran in any frame of the stage, in path order.
std::vector<std::string> Paths(const ThreadFrames& frames)
{
    std::map<std::string, bool> seen;
    for (const auto& frame : frames.frames)
        for (const auto& [path, section] : frame)
            seen[path] = true;
    std::vector<std::string> paths;
    for (const auto& [path, unused] : seen)
        paths.push_back(path);
    return paths;
}

void BM_WorldFrame(benchmark::State& state, int stage, bool mainThread)
{
    const Walk& walk = WalkOnce();
    const StageFrames& frames = walk.stages[stage];
    const ThreadFrames& thread = mainThread ? frames.main : frames.update;
    if (!frames.reached || thread.frames.empty())
    {
        state.SkipWithError(("the walk did not reach this stage: " + walk.failure).c_str());
        return;
    }
    const std::vector<double> frameTimes = SectionTimes(thread, "Engine");
    const std::vector<double> work = WorkTimes(thread);
    for (auto _ : state)
        state.SetIterationTime(Mean(frameTimes));
    state.counters["frames"] = static_cast<double>(frameTimes.size());
    state.counters["frame_p99_ms"] = Percentile(frameTimes, 0.99) * 1e3;
    state.counters["work_ms"] = Mean(work) * 1e3;
    state.counters["work_p99_ms"] = Percentile(work, 0.99) * 1e3;
}

/// The table of every stage: both threads' frames, their work, and each profiler section, mean and 99th
/// percentile in milliseconds, with the sections' runs per frame.
void PrintTable(const Walk& walk)
{
    std::printf("\n| stage | thread | section | mean ms | p99 ms | runs/frame |\n|---|---|---|---|---|---|\n");
    for (int stage = 0; stage < StageCount; ++stage)
        for (const bool mainThread : {true, false})
        {
            const ThreadFrames& thread = mainThread ? walk.stages[stage].main : walk.stages[stage].update;
            if (thread.frames.empty())
                continue;
            const char* threadName = mainThread ? "main" : "update";
            const auto row = [&](const std::string& name, const std::vector<double>& times, double runs) {
                std::printf("| %s | %s | %s | %.2f | %.2f | %.3g |\n", StageNames[stage], threadName, name.c_str(),
                            Mean(times) * 1e3, Percentile(times, 0.99) * 1e3, runs);
            };
            const std::vector<double> frameTimes = SectionTimes(thread, "Engine");
            const std::vector<double> work = WorkTimes(thread);
            char frameName[96];
            std::snprintf(frameName, sizeof frameName, "frame (%zu frames in %.1f s)", thread.frames.size(),
                          walk.stages[stage].seconds);
            row(frameName, frameTimes, 1);
            row("work (its sections but the waits)", work, 1);
            if (mainThread)
            {
                std::vector<double> outside(frameTimes.size());
                for (std::size_t i = 0; i < outside.size(); ++i)
                    outside[i] = frameTimes[i] - work[i];
                row("outside its sections (waits, buffer swap)", outside, 1);
            }
            for (const std::string& path : Paths(thread))
            {
                if (path == "Engine")
                    continue;
                double runs = 0.0;
                for (const auto& frame : thread.frames)
                    if (const auto found = frame.find(path); found != frame.end())
                        runs += found->second.runs;
                row(path.substr(7), SectionTimes(thread, path), runs / static_cast<double>(thread.frames.size()));
            }
        }
    std::printf("\n");
    for (int stage = 0; stage < StageCount; ++stage)
        if (walk.stages[stage].reached)
        {
            const glm::vec3& from = walk.stages[stage].firstEye;
            const glm::vec3& to = walk.stages[stage].lastEye;
            std::printf("%s: the eye from (%.0f, %.0f, %.0f) to (%.0f, %.0f, %.0f)\n", StageNames[stage], from.x,
                        from.y, from.z, to.x, to.y, to.z);
        }
    if (walk.platformReturns > 0)
        std::printf("The rising platform left the player behind in %d frames of the ride; it was put back on.\n",
                    walk.platformReturns);
    std::printf("The whole walk, loading included, took %.0f s; the game's own output is in %s.\n", walk.seconds,
                walk.gameOutput.c_str());
    if (!walk.failure.empty())
        std::printf("The walk stopped: %s\n", walk.failure.c_str());
    std::fflush(stdout);
}
}

BENCHMARK_CAPTURE(BM_WorldFrame, axe_room_main, AxeRoom, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, axe_room_update, AxeRoom, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, finale_entrance_main, FinaleEntrance, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, finale_entrance_update, FinaleEntrance, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, finale_ride_main, FinaleRide, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WorldFrame, finale_ride_update, FinaleRide, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // No sound device and no message box is waited on; a caller's own settings win.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("OSTREL_MESSAGE_BOXES", "0", 0);
    InstallGame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only when a benchmark ran the walk (not for --benchmark_list_tests or a filter that matches none).
    if (TheWalk().ran)
        PrintTable(TheWalk());
    return 0;
}
