#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"
#include "core/UserOptions.h"
#include "platform/DisplayModes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AudioManager;
class CollisionManager;
class EditorLink;
class EventManager;
class FRC;
class Factory;
class GameLogicManager;
class GraphicsManager;
class InputManager;
class LevelManager;
class LuaManager;
class ObjectAllocatorRegistry;
class ParticleSystemManager;
class PhysicsManager;
class ResourcesManager;
class SceneManager;
class ScriptedEventManager;
class SpaceManager;
class ThreadHandle;
class ThreadManager;
class TransformManager;
class TweenManager;
class WindowManager;

/// Owns every system and runs them: the main thread (window, factory, uploads, rendering) and the update thread
/// (input, audio, game logic, physics and the rest) take turns through ten frame semaphores; a third thread reads
/// scene files for the level manager. The player's options are the Engine's one UserOptions (read as
/// engine->masterVolume and so on), which the settings file reads and writes whole.
class Engine : public ISystem, public UserOptions
{
public:
    /// The one instance, or null.
    static Engine* Get();
    /// Creates the frame semaphores and every system, in their fixed order.
    Engine(void* instanceHandle, int showCommand, bool editorMode);
    /// Tests of single systems: the process-wide Engine with its flags and options, but no systems.
    struct WithoutSystems {};
    Engine(WithoutSystems, bool editorMode);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Deletes the systems in their fixed order, then closes the semaphores, last created first.
    ~Engine() override;

    /// Display modes, settings, events, then every system's Init; in editor mode the editor link last.
    void Init() override;
    /// Runs the game on the calling (main) thread until the level state is 0; t is 0.
    void Update(float t) override;
    /// Every system's Shutdown in the fixed order; in editor mode the editor hears "Exit".
    void Shutdown() override;
    std::string GetName() const override { return "Engine"; }
    bool IsEditorMode() const { return editorMode; }
    /// The editor link; null outside editor mode (or when the game gave none).
    EditorLink* GetEditorLink() const { return editorLink.get(); }
    bool IsPaused() const { return paused; }
    void SetPaused(bool value) { paused = value; }
    /// The scripts' "Exit": records the request and ends the game after this frame.
    virtual void Exit();

    /// Fills the display-mode set from the modes the display reports.
    void EnumerateDisplayModes();
    /// The modes at least 600 pixels high, each size once, ordered by width then height.
    static std::set<std::pair<int, int>> CollectDisplayModes(const std::vector<DisplayModeSize>& modes);
    /// The target frame rate after the F8 (raise) and F7 (lower) keys; never below 1.
    static int StepTargetRate(int rate, bool raise, bool lower);

    /// The player's options: the fields the settings file keeps, and mute.
    UserOptions& Options() { return *this; }
    const UserOptions& Options() const { return *this; }
    /// Reads the settings file into the options (nothing in editor mode).
    void LoadConfig();
    /// Writes the settings file with the default values.
    void WriteDefaultConfig();
    /// Writes the options to the settings file (nothing in editor mode).
    void SaveConfig();

    /// The update thread's loop (UpdateThreadProc runs it on the Engine).
    void RunUpdateThread();
    /// The level-load thread's loop (LevelLoadThreadProc runs it on the Engine).
    void RunLevelLoadThread();

    /// Test hook: called at every step of both loops with a step name ("M got StartFactory", "U Audio", ...) and, on
    /// the update thread, the frame time. Set it before Update; it runs on both threads, so it must be thread-safe.
    using TraceHook = std::function<void(const std::string& step, float dt)>;
    void SetTraceHook(TraceHook hook) { traceHook = std::move(hook); }
    /// Test hook: answers "is this key triggered" for the loops' debug keys in place of the InputManager.
    using KeyHook = std::function<bool(int key)>;
    void SetKeyHook(KeyHook hook) { keyHook = std::move(hook); }
    /// Test hook: after that many frames the main loop quits through the level state (0: never).
    void SetQuitAfterFrames(int frames) { quitAfterFrames = frames; }

    // The update thread and the main thread both read these; the frame semaphores order the writes.
    const bool editorMode;
    std::atomic<bool> paused{false};
    std::atomic<bool> restartRequested{false};
    std::atomic<bool> continueSavedGame{false};
    std::set<std::pair<int, int>> displayModes;
    std::atomic<bool> exitRequested{false};

    // The ten frame semaphores, in creation order; members are destroyed in reverse, last created first.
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

    std::unique_ptr<FRC> frc;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<InputManager> inputManager;
    std::unique_ptr<GraphicsManager> graphicsManager;
    std::unique_ptr<AudioManager> audioManager;
    std::unique_ptr<ResourcesManager> resourcesManager;
    std::unique_ptr<ThreadManager> threadManager;
    std::unique_ptr<LevelManager> levelManager;
    std::unique_ptr<EventManager> eventManager;
    std::unique_ptr<GameLogicManager> gameLogicManager;
    std::unique_ptr<PhysicsManager> physicsManager;
    std::unique_ptr<CollisionManager> collisionManager;
    std::unique_ptr<TransformManager> transformManager;
    std::unique_ptr<ObjectAllocatorRegistry> objectAllocatorRegistry;
    std::unique_ptr<TweenManager> tweenManager;
    std::unique_ptr<LuaManager> luaManager;
    std::unique_ptr<ParticleSystemManager> particleSystemManager;
    std::unique_ptr<EditorLink> editorLink;  // made by the game, in editor mode only
    std::unique_ptr<SpaceManager> spaceManager;
    std::unique_ptr<ScriptedEventManager> scriptedEventManager;
    std::unique_ptr<SceneManager> sceneManager;

    std::unique_ptr<ThreadHandle> updateThread;
    std::unique_ptr<ThreadHandle> levelLoadThread;

private:
    void CreateSystems(void* instanceHandle, int showCommand);
    void InitSystems();
    void DestroySystems();

    bool StartThreads();
    void StopThreads();
    bool LevelRuns() const;
    void RunLevel(float t);
    void MainFrame(float t);
    void MainLoopKeys();
    bool DeathFadeUnderWay() const;
    bool RestartLocked() const;
    void RestartLevel();

    bool UpdateFrame(float dt, int& targetRate);
    void UpdateSystems(float dt);
    void FrameRateKeys(int& targetRate);

    bool KeyTriggered(int key) const;
    void Trace(const char* thread, const std::string& step, float dt = 0.0f) const;
    void Signal(Semaphore& semaphore, const char* thread);
    void Await(Semaphore& semaphore, const char* thread);
    template <typename Body> void MainSection(const char* name, Body body);
    template <typename Body> void UpdateSection(const char* name, float dt, Body body);

    double mainOrigin = 0.0;
    double updateOrigin = 0.0;
    TraceHook traceHook;
    KeyHook keyHook;
    int quitAfterFrames = 0;
    int framesRun = 0;
};

/// Runs the update thread's frame loop on the process-wide Engine.
void UpdateThreadProc();
/// Runs the level-load thread's loop on the process-wide Engine.
void LevelLoadThreadProc();

