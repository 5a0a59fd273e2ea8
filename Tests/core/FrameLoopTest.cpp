/*
 * Runs a real Engine for a few frames and checks how its main thread and its update thread hand
 * work to each other. Both loops report named steps through the engine's trace hook, "M ..." from
 * the main thread and "U ..." from the update thread, and FrameTrace stores them in one common
 * order. A test sets up its keys, flags and actions first, then calls Update, which returns once
 * the loops have ended, and reads the recorded steps after that. Actions that must happen in the
 * middle of a run go through onMainKeys, which is called at the main loop's "M keys" step.
 */
#include "core/Engine.h"
#include "core/EngineGameFolder.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/FRC.h"
#include "core/ThreadManager.h"
#include "flow/DieFade.h"
#include "flow/PauseMenuBehavior.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "graphics/GraphicsManager.h"
#include "objects/LevelManager.h"
#include "platform/ProcessThreads.h"
#include "support/EditorTestLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

namespace
{
// The software rasteriser's own worker threads are invisible to the race checker and make it report inside the
// driver; rasterising on the calling thread keeps the check on our threads.
const bool singleThreadedRasteriser = setenv("LP_NUM_THREADS", "0", 1) == 0;

// DirectInput codes of the loops' debug keys.
constexpr int KeyR = 0x13, KeyN = 0x31, KeyF1 = 0x3B, KeyF5 = 0x3F, KeyF7 = 0x41;

/// Everything both loops report, in one order, with an action a test may run at the main loop's debug-key step.
class FrameTrace
{
public:
    // The hook captures `this`, so the engine must not report a step once the trace is destroyed.
    // Tests declare the trace after the engine, so it dies first; they shut the engine down before
    // that, or leave it to RestartWorld to remove the hook.
    explicit FrameTrace(Engine& engine)
    {
        engine.SetTraceHook([this](const std::string& step, float dt) { Record(step, dt); });
    }

    // Called from both loops' threads. The lock gives their steps one common order, and the action
    // is copied under it but run after it is released: an action that made the engine report
    // another step would otherwise lock the same non-recursive mutex twice on one thread.
    void Record(const std::string& step, float dt)
    {
        std::function<void(int)> action;
        int frame = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            steps.push_back(step);
            times.push_back(dt);
            if (step == "M keys")
            {
                // Counts from 1 and is not reset at a level start, so a frame number given to an
                // action means the same frame of the run whatever level it falls in.
                frame = ++mainFrames;
                action = onMainKeys;
            }
        }
        if (action)
            action(frame);
    }

    /// The indices at which a step was recorded.
    std::vector<std::size_t> Positions(const std::string& step) const
    {
        // Reads the steps without the lock, so call it only when the loops are no longer
        // recording, which means after Update has returned.
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == step)
                found.push_back(i);
        return found;
    }
    std::size_t Count(const std::string& step) const { return Positions(step).size(); }

    /// How many frames each thread ran in each level, in order.
    std::vector<int> FramesPerLevel(const std::string& thread) const
    {
        // A level start appends a zero and a frame raises the last entry, so a start, three
        // frames, another start and four frames give {3, 4}. Frames reported before the first
        // level start are not counted.
        std::vector<int> frames;
        for (const std::string& step : steps)
        {
            // A level begins where the main thread releases "LevelInit" and the update thread obtains it.
            if (step == (thread == "M" ? "M level start" : "U got LevelInit"))
                frames.push_back(0);
            else if (step == thread + " frame" && !frames.empty())
                ++frames.back();
        }
        return frames;
    }

    /// Checks that the steps' i-th occurrences come in this order, for every i.
    void ExpectInOrder(const std::vector<std::string>& order) const
    {
        // Occurrences are paired by index: with one step at 0 and 10 and the next at 4 and 14, it
        // compares 0 with 4 and 10 with 14. The first step decides how many rounds are checked;
        // surplus occurrences of later steps are ignored, and other steps may lie in between.
        std::vector<std::vector<std::size_t>> positions;
        for (const std::string& step : order)
            positions.push_back(Positions(step));
        // Without this, a first step that was never recorded would leave the loop with nothing to
        // compare and the check would pass.
        ASSERT_FALSE(positions[0].empty()) << order[0];
        for (std::size_t i = 0; i < positions[0].size(); ++i)
            for (std::size_t k = 1; k < order.size(); ++k)
            {
                // Guards the index used in the next check. A failed ASSERT leaves only this
                // helper, and the calling test goes on.
                ASSERT_LT(i, positions[k].size()) << order[k];
                EXPECT_LT(positions[k - 1][i], positions[k][i]) << order[k - 1] << " before " << order[k] << ", frame " << i;
            }
    }

    // Set it before the loops start, because the assignment itself takes no lock.
    std::function<void(int frame)> onMainKeys;
    // Runs parallel to `times`: times[i] is the time reported with steps[i].
    std::vector<std::string> steps;
    std::vector<float> times;

private:
    std::mutex mutex;
    int mainFrames = 0;
};

/// A key source for the loops: which keys are triggered at which main-loop frame.
struct Keys
{
    // A key stays triggered in every frame until Set replaces the whole set; asking for it does
    // not use it up. The mutex lets one thread replace the set while another asks.
    std::set<int> down;
    std::mutex mutex;
    bool Triggered(int key)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return down.count(key) > 0;
    }
    void Set(std::set<int> keys)
    {
        std::lock_guard<std::mutex> lock(mutex);
        down = std::move(keys);
    }
};

struct Counter
{
    std::atomic<int> calls{0};
    void OnEvent(const std::string&, EventParams&) { ++calls; }
};

// An initialised engine that counts "PlayerDied" and reads its keys from `keys`: what the restart tests share.
struct RestartWorld
{
    // Declared before the engine, so it exists when the engine is constructed and outlasts it.
    EngineGameFolder gameFolder;
    Engine engine{nullptr, 0, false};
    Counter died;
    Keys keys;
    RestartWorld()
    {
        // Init has already run here, so tests using this struct call SetQuitAfterFrames and Update
        // themselves instead of RunFrames, which would initialise the engine a second time.
        engine.Init();
        engine.eventManager->Register("PlayerDied", new EventHandlerType<Counter>(&died, &Counter::OnEvent));
        engine.SetKeyHook([this](int key) { return keys.Triggered(key); });
    }
    ~RestartWorld()
    {
        // A test's frame trace is gone by now: shutting down must not call into it.
        engine.SetTraceHook({});
        // The handler points at `died`, and the key hook still refers to `keys`. Both members are
        // destroyed before the engine, so the shutdown has to happen in this body, while they are
        // alive.
        engine.eventManager->GetEvent("PlayerDied").ClearHandlers();
        engine.Shutdown();
    }
};

// The frame limit is set before the loops start and counts across levels. When this returns, the
// trace is complete.
void RunFrames(Engine& engine, int frames)
{
    engine.SetQuitAfterFrames(frames);
    engine.Init();
    engine.Update(0.0f);
}
}

TEST(FrameLoopThreaded, FactoryRunsStrictlyInsideTheStartExchange)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    FrameTrace trace(engine);
    RunFrames(engine, 4);
    EXPECT_EQ(trace.Count("M frame"), 4u);
    EXPECT_EQ(trace.Count("U frame"), 4u);
    trace.ExpectInOrder({"U release StartFactory", "M got StartFactory", "M Factory", "M Factory done",
                         "M release EndFactory", "U got EndFactory"});
    engine.Shutdown();
}

TEST(FrameLoopThreaded, RenderingRunsWhileTheUpdateThreadWaitsOnEndGraphics)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    FrameTrace trace(engine);
    RunFrames(engine, 4);
    // A single list can hold only steps whose order the exchanges between the threads fix. Steps
    // that run side by side, such as "M keys" and "U FRC", may be recorded either way round and so
    // go into separate lists.
    trace.ExpectInOrder({"M release FrameStartGraphics", "U got FrameStartGraphics", "U Audio", "U pSEM_",
                         "U release StartGraphics", "M got StartGraphics", "M Graphics", "M Graphics done",
                         "M release EndGraphics", "U got EndGraphics", "U FRC", "U got FrameEndGraphics",
                         "U release FrameEndUpdate", "M got FrameEndUpdate"});
    // After "EndGraphics" the main thread's debug keys run beside the update thread's frame timing.
    trace.ExpectInOrder({"M release EndGraphics", "M keys", "M release FrameEndGraphics", "U got FrameEndGraphics"});
    // Swap, window, resources and the upload happen on the main thread in the parallel phase, before rendering.
    trace.ExpectInOrder({"M got FrameStartUpdate", "M Window", "M Resources", "M GraphicsTasks", "M got StartGraphics"});
    engine.Shutdown();
}

TEST(FrameLoopThreaded, BothThreadsLeaveALevelAfterTheSameFrame)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    FrameTrace trace(engine);
    // Frame 3 still finishes in the first level, and the remaining four of the seven frames run in
    // the next one, hence {3, 4} for both threads.
    trace.onMainKeys = [&](int frame) {
        if (frame == 3)
            engine.levelManager->NextLevel();
    };
    RunFrames(engine, 7);
    EXPECT_EQ(trace.FramesPerLevel("M"), (std::vector<int>{3, 4}));
    EXPECT_EQ(trace.FramesPerLevel("U"), (std::vector<int>{3, 4}));
    EXPECT_EQ(engine.levelManager->GetCurrentLevel()->name, "lvl_Zwei");
    trace.ExpectInOrder({"U level end", "U release Restart", "M got Restart"});
    engine.Shutdown();
}

TEST(FrameLoopThreaded, F5RestartsTheSameLevelWithTheNightFog)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    Keys keys;
    engine.SetKeyHook([&](int key) { return keys.Triggered(key); });
    FrameTrace trace(engine);
    // The action runs as each frame's debug keys begin, so F5 is triggered in frame 2 only.
    trace.onMainKeys = [&](int frame) { keys.Set(frame == 2 ? std::set<int>{KeyF5} : std::set<int>{}); };
    engine.levelManager->QueueSceneLoad({"scene.xml", 4});
    engine.levelManager->PopSceneToLoad();
    RunFrames(engine, 5);
    EXPECT_EQ(trace.FramesPerLevel("M"), (std::vector<int>{2, 3}));
    EXPECT_EQ(trace.FramesPerLevel("U"), (std::vector<int>{2, 3}));
    EXPECT_EQ(engine.levelManager->GetCurrentLevel()->name, "lvl_Start");
    const FogSettings& fog = engine.graphicsManager->fog;
    EXPECT_FLOAT_EQ(fog.fogColor.b, 0.15f);
    EXPECT_FLOAT_EQ(fog.sunColor.r, 0.06f);
    EXPECT_FLOAT_EQ(fog.minFogDistance, 100.0f);
    EXPECT_FLOAT_EQ(fog.maxFogDistance, 850.0f);
    engine.Shutdown();
}

TEST(FrameLoopThreaded, PausedSkipsTweensPhysicsLuaAndParticles)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    FrameTrace trace(engine);
    // Set before the loops start, so all three frames are paused: a count of 3 means a step ran in
    // each, 0 that it was skipped throughout. "U Editor" is missing because this engine is not in
    // editor mode, not because of the pause.
    engine.paused = true;
    RunFrames(engine, 3);
    for (const char* runs : {"U Audio", "U Event", "U Input", "U Scene", "U GameLogic", "U Transform", "U Collision",
                             "U Space", "U pSEM_", "U GraphicsWait", "U FRC"})
        EXPECT_EQ(trace.Count(runs), 3u) << runs;
    for (const char* skipped : {"U Tween", "U Physics", "U LUA", "U ParticleSystem", "U Editor"})
        EXPECT_EQ(trace.Count(skipped), 0u) << skipped;
    engine.Shutdown();
}

TEST(FrameLoopThreaded, EditorModeSkipsLogicAndPhysicsAndIgnoresTheGameKeys)
{
    EngineGameFolder gameFolder(true);
    EditorTestLink link;
    link.ConnectSoon();
    Engine engine(nullptr, 0, true);
    Keys keys;
    // All four keys stay triggered for the whole run, so F1 saves once per frame while the other
    // three must have no effect in any frame.
    keys.Set({KeyR, KeyF5, KeyN, KeyF1});
    engine.SetKeyHook([&](int key) { return keys.Triggered(key); });
    FrameTrace trace(engine);
    RunFrames(engine, 3);
    EXPECT_EQ(trace.FramesPerLevel("M"), (std::vector<int>{3})) << "neither F5 nor N ended the level";
    EXPECT_EQ(trace.Count("U GameLogic"), 0u);
    EXPECT_EQ(trace.Count("U Physics"), 0u);
    EXPECT_EQ(trace.Count("U Tween"), 3u);
    EXPECT_EQ(trace.Count("U Editor"), 3u);
    EXPECT_EQ(trace.Count("M save level"), 3u) << "F1 saves";
    for (const char* inert : {"M send PlayerDied", "M restart level", "M next level"})
        EXPECT_EQ(trace.Count(inert), 0u) << inert;
    trace.ExpectInOrder({"U pSEM_", "U Editor", "U GraphicsWait"});
    engine.Shutdown();
}

TEST(FrameLoopThreaded, FirstUpdateFrameTakesTheDefaultThenTheMeasuredTime)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    FrameTrace trace(engine);
    RunFrames(engine, 3);
    // These indices also select the matching entries of `times`, which hold the frame time passed
    // on with each audio step.
    const auto audio = trace.Positions("U Audio");
    ASSERT_EQ(audio.size(), 3u);
    EXPECT_FLOAT_EQ(trace.times[audio[0]], 0.016f);
    for (std::size_t i = 1; i < audio.size(); ++i)
    {
        // Measured frames are held to at least the target frame time, which is longer than the default.
        EXPECT_GE(trace.times[audio[i]], static_cast<float>(engine.frc->targetFrameTime) - 1e-6f);
        EXPECT_NE(trace.times[audio[i]], 0.016f);
    }
    // Every step of a frame should see the same time, so the last audio step and the last "U
    // frame" must agree.
    EXPECT_FLOAT_EQ(trace.times[audio.back()], trace.times[trace.Positions("U frame").back()]);
    engine.Shutdown();
}

TEST(FrameLoopThreaded, F7LowersTheTargetRate)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    Keys keys;
    // Held through both frames, and each frame lowers the rate by one: 59, then 58.
    keys.Set({KeyF7});
    engine.SetKeyHook([&](int key) { return keys.Triggered(key); });
    FrameTrace trace(engine);
    RunFrames(engine, 2);
    EXPECT_EQ(trace.Count("U target rate 59"), 1u);
    EXPECT_EQ(trace.Count("U target rate 58"), 1u);
    EXPECT_DOUBLE_EQ(engine.frc->targetRate, 58.0);
    EXPECT_DOUBLE_EQ(engine.frc->targetFrameTime, 1.0 / 58);
    engine.Shutdown();
}

TEST(FrameLoopThreaded, RestartRequestSendsPlayerDiedAndClearsTheFlags)
{
    RestartWorld world;
    Engine& engine = world.engine;
    Counter& died = world.died;
    Keys& keys = world.keys;
    FrameTrace trace(engine);
    trace.onMainKeys = [&](int frame) { keys.Set(frame == 2 ? std::set<int>{KeyR} : std::set<int>{}); };
    // The request gets through in frame 1 despite the pause and clears it. That is what lets R
    // work in frame 2, since R alone does nothing while the game is paused.
    engine.paused = true;
    engine.restartRequested = true;
    engine.SetQuitAfterFrames(4);
    engine.Update(0.0f);
    EXPECT_EQ(died.calls, 2) << "the request in frame 1, R in frame 2";
    EXPECT_FALSE(engine.paused);
    EXPECT_FALSE(engine.restartRequested);
}

TEST(FrameLoopThreaded, RWhileThePauseMenuHoldsTheGamePausedNeitherRestartsNorUnpauses)
{
    RestartWorld world;
    Engine& engine = world.engine;
    Counter& died = world.died;
    Keys& keys = world.keys;
    FrameTrace trace(engine);
    // R in frames 1 to 3 while the menu keeps the game paused; the menu's RESTART in frame 4.
    trace.onMainKeys = [&](int frame) {
        // R is released from frame 4 on, so it cannot add a second event once the request has
        // ended the pause.
        keys.Set(frame <= 3 ? std::set<int>{KeyR} : std::set<int>{});
        if (frame == 3)
        {
            EXPECT_EQ(died.calls, 0) << "R does not restart past the pause menu";
            EXPECT_TRUE(engine.paused) << "nor unpause the game behind it";
            engine.restartRequested = true;
        }
    };
    engine.paused = true;
    engine.SetQuitAfterFrames(5);
    engine.Update(0.0f);
    EXPECT_EQ(died.calls, 1) << "the menu's RESTART still restarts";
    EXPECT_FALSE(engine.paused);
    EXPECT_FALSE(engine.restartRequested);
}

TEST(FrameLoopThreaded, RDuringADeathFadeSendsNothingButStillClearsTheFlags)
{
    RestartWorld world;
    Engine& engine = world.engine;
    Counter& died = world.died;
    Keys& keys = world.keys;
    GameObject* object = engine.factory->NewGameObject(-1);
    object->Name = "DieFade";
    // The name passed to the factory decides the type created, so the cast is valid only while the
    // two match.
    auto* fade = static_cast<DieFade*>(engine.factory->CreateComponent("DieFade"));
    object->AddComponent("DieFade", fade);
    keys.Set({KeyR});
    FrameTrace trace(engine);
    // The fade object is initialised in frame 1; a fade-out runs through frames 1 and 2 and is over in frame 3.
    trace.onMainKeys = [&](int frame) {
        if (frame == 1)
            fade->OnPlayerDied("PlayerDied");
        // Ends the fade before this frame's keys are acted on, so R, held in all three frames,
        // gets through only now: 0 + 0 + 1 events.
        if (frame == 3)
            fade->FadeInFinished();
    };
    engine.paused = true;
    engine.restartRequested = true;
    engine.SetQuitAfterFrames(3);
    engine.Update(0.0f);
    EXPECT_EQ(died.calls, 1) << "only frame 3, after the fade has ended";
    EXPECT_FALSE(engine.paused);
    EXPECT_FALSE(engine.restartRequested);
}

TEST(FrameLoopThreaded, RWhileTheRestartIsLockedSendsNothingUntilTheLockIsLifted)
{
    RestartWorld world;
    Engine& engine = world.engine;
    GameObject* object = engine.factory->NewGameObject(-1);
    object->Name = "Pause_Fader";
    auto* menu = static_cast<PauseMenuBehavior*>(engine.factory->CreateComponent("PauseMenuBehavior"));
    object->AddComponent("PauseMenuBehavior", menu);
    world.keys.Set({KeyR});
    FrameTrace trace(engine);
    // The menu is initialised in frame 1 (which clears its lock), locked by a ride then, and unlocked in frame 4.
    trace.onMainKeys = [&](int frame) {
        if (frame == 1)
            menu->SetRestartLocked(true);
        if (frame == 4)
        {
            EXPECT_EQ(world.died.calls, 0) << "R in frames 1 to 3 passed the lock the menu's RESTART keeps";
            menu->SetRestartLocked(false);
        }
        // Without releasing R here, frame 5 would send a second event and the count would no
        // longer show that frame 4 alone restarted.
        if (frame == 5)
            world.keys.Set({});
    };
    engine.SetQuitAfterFrames(5);
    engine.Update(0.0f);
    EXPECT_EQ(world.died.calls, 1) << "R restarts again once the lock is lifted";
    EXPECT_FALSE(engine.paused);
}

TEST(FrameLoopThreaded, QuitJoinsEveryThreadEvenWithScenesQueued)
{
    {
        // The enclosing block destroys the engine before the process's threads are listed below.
        EngineGameFolder gameFolder;
        Engine engine(nullptr, 0, false);
        FrameTrace trace(engine);
        std::atomic<int> scenesRead{0};
        engine.levelManager->SetSceneReadHook([&](const SceneLoadRequest&) { ++scenesRead; });
        trace.onMainKeys = [&](int frame) {
            if (frame == 1)
                for (int id = 1; id <= 50; ++id)
                    engine.levelManager->QueueSceneLoad(SceneLoadRequest{"scene" + std::to_string(id) + ".xml", id});
        };
        RunFrames(engine, 3);
        EXPECT_EQ(engine.threadManager->GetThreadCount(), 0);
        EXPECT_TRUE(engine.threadManager->GetThreads().empty());
        EXPECT_EQ(engine.updateThread, nullptr);
        EXPECT_EQ(engine.levelLoadThread, nullptr);
        // How many of the fifty requests are read before the quit depends on timing, so only the
        // first is certain.
        EXPECT_GE(scenesRead.load(), 1) << "the level-load thread woke for the queued scenes";
        engine.Shutdown();
    }
    // rfind with position 0 matches only at the start of the name, which makes this a prefix test.
    for (const std::string& name : ProcessThreadNames())
        EXPECT_EQ(name.rfind("ostrel-", 0), std::string::npos) << name << " is still running";
}

TEST(FrameLoopThreaded, QuittingWhileASceneIsBeingReadDoesNotHang)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    std::atomic<int> reads{0};
    // A slow reader: the level-load thread reports each request before reading it, and the hook holds it there.
    engine.levelManager->SetSceneReadHook([&](const SceneLoadRequest&) {
        // Counted before the sleep, so a read still held when the game quits is included. The
        // third could begin no sooner than 300 ms after the first, while three frames at 1/60 s
        // take about 50 ms.
        ++reads;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    // Queued in the first frame: a level start empties the request lists.
    FrameTrace trace(engine);
    trace.onMainKeys = [&](int frame) {
        if (frame == 1)
            for (int id = 1; id <= 3; ++id)
                engine.levelManager->QueueSceneLoad(SceneLoadRequest{"slow" + std::to_string(id) + ".xml", id});
    };
    RunFrames(engine, 3);
    EXPECT_GE(reads, 1);
    EXPECT_LT(reads, 3) << "the thread stops taking requests once the game quits";
    EXPECT_EQ(engine.levelLoadThread, nullptr);
    engine.Shutdown();
}

TEST(FrameLoopThreaded, ANoStartLevelGameEndsAtOnce)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    // Called before Init, so the loops find no level to run. No frame limit is set, which means
    // Update has to return of its own accord.
    engine.levelManager->QuitLevel();
    FrameTrace trace(engine);
    engine.Init();
    engine.Update(0.0f);
    EXPECT_EQ(trace.Count("M frame"), 0u);
    EXPECT_EQ(trace.Count("U frame"), 0u);
    engine.Shutdown();
}
