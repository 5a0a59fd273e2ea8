// The update thread's side of the frame loop: its systems, its frame-rate keys and the frame timing.
#include "core/Engine.h"

#include "core/DebugKeys.h"
#include "audio/AudioManager.h"
#include "core/FRC.h"
#include "core/InputManager.h"
#include "core/Profiler.h"
#include "core/EditorLink.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "objects/SpaceManager.h"
#include "objects/TransformManager.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptedEventManager.h"
#include "tweens/TweenManager.h"

namespace
{
// The frame time of the first frame, before anything was measured.
constexpr float FirstFrameTime = 0.016f;
constexpr int FirstTargetRate = 60;
}

void UpdateThreadProc()
{
    if (Engine::Get())
        Engine::Get()->RunUpdateThread();
}

template <typename Body>
void Engine::UpdateSection(const char* name, float dt, Body body)
{
    // The time given to the profiler covers the whole body, including any waiting it does.
    Trace("U", name, dt);
    Profiler::Start(name);
    const double start = FRC::GetTime();
    body();
    Profiler::End(name, FRC::GetTime() - start);
}

void Engine::RunUpdateThread()
{
    updateOrigin = FRC::GetTime();
    // Both values live outside the level loop, so a new level starts with the last measured frame
    // time and the target rate chosen by key.
    float dt = FirstFrameTime;
    int targetRate = FirstTargetRate;
    while (levelManager->GetState() != LevelManager::Quit)
    {
        Await(levelInit, "U");
        // Tested before the first frame too: a level that has already ended runs no frame but
        // still goes through the clean-up and the restart signal below.
        bool levelGoesOn = LevelRuns();
        while (levelGoesOn)
        {
            levelGoesOn = UpdateFrame(dt, targetRate);
            dt = static_cast<float>(frc->frameTime);
        }
        Trace("U", "level end");
        // The old objects are gone before restart is signalled, so whoever waits for it does not
        // meet them.
        factory->DestroyAllGameObjects();
        Signal(restart, "U");
    }
}

bool Engine::UpdateFrame(float dt, int& targetRate)
{
    Trace("U", "frame", dt);
    Profiler::Start("Engine");
    const double frameStart = FRC::GetTime();
    frc->frameStart = frameStart;
    // The factory's turn comes first and is waited for, so objects are not changed by the systems
    // below while it works.
    Signal(startFactory, "U");
    Await(endFactory, "U");
    Await(frameStartGraphics, "U");
    Signal(frameStartUpdate, "U");
    UpdateSystems(dt);
    // Graphics is released only after every system has run and is awaited at once, so this thread
    // changes nothing while the frame is drawn. The section's time is therefore the time spent
    // waiting for graphics.
    UpdateSection("GraphicsWait", dt, [&] {
        Signal(startGraphics, "U");
        Await(endGraphics, "U");
    });
    FrameRateKeys(targetRate);
    // Comes after the graphics wait, so that wait counts towards the frame time that becomes the
    // next dt.
    UpdateSection("FRC", dt, [&] { frc->EndFrame(); });
    Profiler::End("Engine", FRC::GetTime() - frameStart);
    if (KeyTriggered(DebugKeys::WriteProfilerLogs))
        Profiler::WriteLog();
    Await(frameEndGraphics, "U");
    // Tested before the last release: once the main thread has it, it may already be shutting the level down and
    // making the next level current, and a later test here would run one frame too many and wait for ever.
    const bool levelGoesOn = LevelRuns();
    Signal(frameEndUpdate, "U");
    Profiler::EndFrame();
    return levelGoesOn;
}

// Pausing skips tweens, physics, Lua and particles; editor mode skips game logic and physics.
// Transform runs after the systems that move objects, and Collision after Transform.
void Engine::UpdateSystems(float dt)
{
    UpdateSection("Audio", dt, [&] { audioManager->Update(dt); });
    // The empty body keeps an "Event" entry in the trace and the profile.
    UpdateSection("Event", dt, [] {});
    UpdateSection("Input", dt, [&] { inputManager->Update(dt); });
    if (!paused)
        UpdateSection("Tween", dt, [&] { tweenManager->Update(dt); });
    UpdateSection("Scene", dt, [&] { sceneManager->Update(dt); });
    if (!editorMode)
        UpdateSection("GameLogic", dt, [&] { gameLogicManager->Update(dt); });
    if (!editorMode && !paused)
        UpdateSection("Physics", dt, [&] { physicsManager->Update(dt); });
    UpdateSection("Transform", dt, [&] { transformManager->Update(dt); });
    UpdateSection("Collision", dt, [&] { collisionManager->Update(dt); });
    if (!paused)
        UpdateSection("LUA", dt, [&] { luaManager->Update(dt); });
    if (!paused)
        UpdateSection("ParticleSystem", dt, [&] { particleSystemManager->Update(dt); });
    UpdateSection("Space", dt, [&] { spaceManager->Update(dt); });
    UpdateSection("pSEM_", dt, [&] { scriptedEventManager->Update(dt); });
    // The editor's commands come last, so an object they delete is not pulled away from a system
    // in the middle of this frame's pass.
    if (editorMode && editorLink)
    {
        Trace("U", "Editor", dt);
        editorLink->Update();
    }
}

void Engine::FrameRateKeys(int& targetRate)
{
    const bool raise = KeyTriggered(DebugKeys::RaiseTargetRate);
    const bool lower = KeyTriggered(DebugKeys::LowerTargetRate);
    if (!raise && !lower)
        return;
    targetRate = StepTargetRate(targetRate, raise, lower);
    frc->SetTargetRate(targetRate);
    Trace("U", "target rate " + std::to_string(targetRate));
}
