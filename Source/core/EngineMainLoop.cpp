// The main thread's side of the frame loop: threads, levels, the main frame and its debug keys.
#include "core/Engine.h"

#include "core/DebugKeys.h"
#include "core/EventManager.h"
#include "core/FRC.h"
#include "core/InputManager.h"
#include "core/Profiler2.h"
#include "core/ThreadHandle.h"
#include "core/ThreadManager.h"
#include "core/WindowManager.h"
#include "core/GameHooks.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/ResourcesManager.h"
#include "objects/SceneManager.h"
#include "platform/GLContext.h"
#include "platform/PlatformWindow.h"

namespace
{
}

template <typename Body>
void Engine::MainSection(const char* name, Body body)
{
    Trace("M", name);
    Profiler2::Start(name);
    const double start = FRC::GetTime();
    body();
    Profiler2::End(name, FRC::GetTime() - start);
    Trace("M", std::string(name) + " done");
}

void Engine::Update(float t)
{
    mainOrigin = FRC::GetTime();
    if (!StartThreads())
        levelManager->QuitLevel();
    while (levelManager->GetState() != LevelManager::Quit)
        RunLevel(t);
    StopThreads();
}

bool Engine::StartThreads()
{
    updateThread = std::make_unique<ThreadHandle>();
    levelLoadThread = std::make_unique<ThreadHandle>();
    // Without the update thread the main loop would wait for ever on its first semaphore: the game ends instead.
    if (!updateThread->Start("ostrel-update", UpdateThreadProc))
        return false;
    threadManager->AddThread(updateThread.get());
    // The level-load thread sleeps on the scene-load signal; releasing it lets the thread see the quit state.
    if (levelLoadThread->Start("ostrel-levels", LevelLoadThreadProc, [this] { levelManager->WakeLevelLoadThread(); }))
        threadManager->AddThread(levelLoadThread.get());
    return true;
}

void Engine::StopThreads()
{
    // The update thread has returned after its last "Restart"; the level-load thread ends once woken at state 0.
    if (updateThread)
        updateThread->Join();
    if (levelLoadThread)
        levelLoadThread->Join();
    resourcesManager->StopLoaderThreads();
    threadManager->RemoveThread(updateThread.get());
    threadManager->RemoveThread(levelLoadThread.get());
    updateThread.reset();
    levelLoadThread.reset();
}

bool Engine::LevelRuns() const
{
    return levelManager->IsLevelRunning();
}

void Engine::RunLevel(float t)
{
    levelManager->Init();
    sceneManager->Init();
    Trace("M", "level start");
    Signal(levelInit, "M");
    while (LevelRuns())
        MainFrame(t);
    Trace("M", "level end");
    levelManager->Shutdown();
    Await(restart, "M");
}

void Engine::MainFrame(float t)
{
    Trace("M", "frame");
    Profiler2::Start("Engine");
    const double frameStart = FRC::GetTime();
    Await(startFactory, "M");
    MainSection("Factory", [&] { factory->Update(t); });
    Signal(endFactory, "M");
    Signal(frameStartGraphics, "M");
    Await(frameStartUpdate, "M");
    MainSection("Window", [&] { windowManager->Update(t); });
    MainSection("Resources", [&] { resourcesManager->Update(t); });
    MainSection("GraphicsTasks", [&] { graphicsManager->ProcessTask(); });
    SwapWindowBuffers(windowManager->GetWindow());
    Await(startGraphics, "M");
    MainSection("Graphics", [&] { graphicsManager->Update(t); });
    Signal(endGraphics, "M");
    MainLoopKeys();
    Profiler2::End("Engine", FRC::GetTime() - frameStart);
    if (KeyTriggered(DebugKeys::WriteProfilerLogs))
        Profiler2::WriteLog();
    Profiler2::EndFrame();
    Signal(frameEndGraphics, "M");
    Await(frameEndUpdate, "M");
}

void Engine::MainLoopKeys()
{
    Trace("M", "keys");
    if (!editorMode)
    {
        // While paused the pause menu is open: its RESTART sets the request; R alone would restart and unpause
        // behind the open menu. A locked restart, which the menu greys out, is locked for R as well.
        if (restartRequested || (!paused && KeyTriggered(DebugKeys::Restart) && !RestartLocked()))
        {
            if (!DeathFadeUnderWay())
            {
                Trace("M", "send PlayerDied");
                eventManager->Send("PlayerDied");
            }
            paused = false;
            restartRequested = false;
        }
        if (KeyTriggered(DebugKeys::RestartLevel))
        {
            Trace("M", "restart level");
            RestartLevel();
        }
        if (KeyTriggered(DebugKeys::NextLevel))
        {
            Trace("M", "next level");
            levelManager->NextLevel();
        }
    }
    else if (KeyTriggered(DebugKeys::SaveLevelAs))
    {
        Trace("M", "save level");
        factory->SaveLevelAs();
    }

    if (quitAfterFrames > 0 && ++framesRun >= quitAfterFrames)
        levelManager->QuitLevel();
}

bool Engine::DeathFadeUnderWay() const
{
    const auto& underWay = GameHooks::Get().deathFadeUnderWay;
    return underWay && underWay();
}

bool Engine::RestartLocked() const
{
    const auto& locked = GameHooks::Get().restartLocked;
    return locked && locked();
}

void Engine::RestartLevel()
{
    FogSettings& fog = graphicsManager->fog;
    fog.fogColor = glm::vec3(0.06f, 0.06f, 0.15f);
    fog.sunColor = glm::vec3(0.06f, 0.06f, 0.15f);
    fog.minFogDistance = 100.0f;
    fog.maxFogDistance = 850.0f;
    // Forgets the loaded scenes under the level manager's lock; the level restarts after this frame.
    levelManager->RestartLevel();
}

bool Engine::KeyTriggered(int key) const
{
    if (keyHook)
        return keyHook(key);
    return inputManager && inputManager->KeyIsTriggered(key);
}

void Engine::Trace(const char* thread, const std::string& step, float dt) const
{
    if (traceHook)
        traceHook(std::string(thread) + " " + step, dt);
}

void Engine::Signal(Semaphore& semaphore, const char* thread)
{
    // Traced before the release, so a recorder sees it before anything the other thread does after its wait.
    // The step's text is made only for a recorder: the hand-off itself never allocates.
    if (traceHook)
        Trace(thread, "release " + semaphore.GetLabel());
    semaphore.Release();
}

void Engine::Await(Semaphore& semaphore, const char* thread)
{
    semaphore.Wait(-1);
    if (traceHook)
        Trace(thread, "got " + semaphore.GetLabel());
}
