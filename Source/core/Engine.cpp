/*
 * Builds the engine's systems, brings them up and down in fixed orders, and publishes the current
 * engine through a file-level pointer. Creation, initialisation, shutdown and destruction each
 * follow their own list, so a new system has to be placed in each list that concerns it. Init
 * needs the systems the constructor built, and the destructor only deletes them without calling
 * Shutdown. The remaining functions pass an exit request on to the level state, filter display
 * modes and step the target frame rate.
 */
#include "core/Engine.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/FRC.h"
#include "core/InputManager.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/ThreadHandle.h"
#include "core/ThreadManager.h"
#include "core/WindowManager.h"
#include "core/EditorLink.h"
#include "core/GameHooks.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/LevelManager.h"
#include "objects/ResourcesManager.h"
#include "objects/SceneManager.h"
#include "objects/SpaceManager.h"
#include "objects/TransformManager.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "physics/PhysicsManager.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptedEventManager.h"
#include "tweens/TweenManager.h"

#include <algorithm>

namespace
{
Engine* instance = nullptr;
}

Engine* Engine::Get() { return instance; }

// The pointer is set before the systems are built, so their constructors can already call Get;
// systems later in the order are still null then.
Engine::Engine(void* instanceHandle, int showCommand, bool editorMode) : editorMode(editorMode)
{
    instance = this;
    CreateSystems(instanceHandle, showCommand);
}

// Every system pointer stays null, so Init and Shutdown, which dereference them unchecked, must
// not be called on such an engine.
Engine::Engine(WithoutSystems, bool editorMode) : editorMode(editorMode)
{
    instance = this;
}

void Engine::CreateSystems(void* instanceHandle, int)
{
    frc = std::make_unique<FRC>();
    objectAllocatorRegistry = std::make_unique<ObjectAllocatorRegistry>();
    factory = std::make_unique<Factory>(editorMode);
    windowManager = std::make_unique<WindowManager>(editorMode);
    // Takes the address of the window held by windowManager, which therefore has to be created
    // first.
    graphicsManager = std::make_unique<GraphicsManager>(&windowManager->GetWindow(), instanceHandle, editorMode);
    audioManager = std::make_unique<AudioManager>();
    inputManager = std::make_unique<InputManager>(editorMode);
    resourcesManager = std::make_unique<ResourcesManager>(editorMode);
    levelManager = std::make_unique<LevelManager>(editorMode);
    threadManager = std::make_unique<ThreadManager>();
    eventManager = std::make_unique<EventManager>();
    gameLogicManager = std::make_unique<GameLogicManager>(editorMode);
    physicsManager = std::make_unique<PhysicsManager>();
    collisionManager = std::make_unique<CollisionManager>();
    transformManager = std::make_unique<TransformManager>();
    tweenManager = std::make_unique<TweenManager>(editorMode);
    luaManager = std::make_unique<LuaManager>(editorMode);
    particleSystemManager = std::make_unique<ParticleSystemManager>(editorMode);
    spaceManager = std::make_unique<SpaceManager>();
    scriptedEventManager = std::make_unique<ScriptedEventManager>("ScriptedEventManager");
    sceneManager = std::make_unique<SceneManager>(editorMode);
    if (editorMode && GameHooks::Get().makeEditorLink)
        editorLink = GameHooks::Get().makeEditorLink();
}

Engine::~Engine()
{
    // Runs while the pointer is still set, so a system's destructor can reach the engine through
    // Get.
    DestroySystems();
    if (instance == this)
        instance = nullptr;
}

// The resets fix the order; left to the members, destruction would run in reverse order of
// declaration.
void Engine::DestroySystems()
{
    factory.reset();
    windowManager.reset();
    graphicsManager.reset();
    inputManager.reset();
    resourcesManager.reset();
    frc.reset();
    threadManager.reset();
    levelManager.reset();
    eventManager.reset();
    gameLogicManager.reset();
    collisionManager.reset();
    physicsManager.reset();
    transformManager.reset();
    objectAllocatorRegistry.reset();
    tweenManager.reset();
    luaManager.reset();
    audioManager.reset();
    particleSystemManager.reset();
    spaceManager.reset();
    scriptedEventManager.reset();
    sceneManager.reset();
    // Its destructor says "Exit" only if Shutdown has not already said it.
    editorLink.reset();
}

void Engine::Init()
{
    EnumerateDisplayModes();
    // Comes before InitSystems so that the systems start with the player's options already loaded.
    LoadConfig();
    // The fixed events must exist before systems register for them: adding one later would replace
    // the event and free its handlers.
    eventManager->Init();
    InitSystems();
    if (editorMode && editorLink)
        editorLink->Init();
    else
        SetCursorVisible(false);
}

// levelManager and sceneManager are not in this list; RunLevel initialises them at the start of
// each level.
void Engine::InitSystems()
{
    ISystem* systems[] = {
        windowManager.get(),   graphicsManager.get(),  factory.get(),         inputManager.get(),
        resourcesManager.get(), threadManager.get(),   physicsManager.get(),  collisionManager.get(),
        transformManager.get(), gameLogicManager.get(), tweenManager.get(),   luaManager.get(),
        audioManager.get(),    particleSystemManager.get(), spaceManager.get(), scriptedEventManager.get(),
    };
    for (ISystem* system : systems)
        system->Init();
}

void Engine::Shutdown()
{
    ISystem* first[] = {windowManager.get(), factory.get(),       inputManager.get(),
                        resourcesManager.get(), threadManager.get(), levelManager.get()};
    for (ISystem* system : first)
        system->Shutdown();
    // Empties the event table and frees handlers still registered, so the systems shut down after
    // this point must no longer use theirs.
    eventManager->Shutdown();
    ISystem* rest[] = {
        graphicsManager.get(), gameLogicManager.get(), physicsManager.get(),  collisionManager.get(),
        transformManager.get(), tweenManager.get(),    luaManager.get(),      audioManager.get(),
        particleSystemManager.get(), spaceManager.get(), scriptedEventManager.get(), sceneManager.get(),
    };
    for (ISystem* system : rest)
        system->Shutdown();
    if (editorMode && editorLink)
        editorLink->SendExit();
}

void Engine::Exit()
{
    exitRequested = true;
    // A script's "Exit" is meant to end the game; the level state is the road every loop listens to.
    if (levelManager)
        levelManager->QuitLevel();
}

void Engine::EnumerateDisplayModes()
{
    displayModes = CollectDisplayModes(ListDisplayModes());
}

// The set drops repeats and does the sorting: 1280x720, 640x480, 800x600 and 1280x720 again give
// 800x600, then 1280x720.
std::set<std::pair<int, int>> Engine::CollectDisplayModes(const std::vector<DisplayModeSize>& modes)
{
    std::set<std::pair<int, int>> sizes;
    for (const DisplayModeSize& mode : modes)
    {
        if (mode.height >= 600)
            sizes.insert({mode.width, mode.height});
    }
    return sizes;
}

// With both flags set the steps cancel out, 60 to 61 and back to 60; lowering from 1 gives max(1,
// 0), which stays 1.
int Engine::StepTargetRate(int rate, bool raise, bool lower)
{
    if (raise)
        ++rate;
    if (lower)
        rate = std::max(1, rate - 1);
    return rate;
}
