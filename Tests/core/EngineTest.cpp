/*
 * Checks the engine from its two static helpers, the display mode filter and the target rate step,
 * up to whole engines built over an EngineGameFolder. The folder is made before the engine in each
 * such test, so it outlives the engine. After construction each system's Get returns the object
 * the engine owns, after Init the display modes and events are there, Shutdown empties the events,
 * and destruction clears the pointers. Those pointers are global, so the tests keep one engine
 * alive at a time.
 */
#include "core/Engine.h"
#include "core/EngineGameFolder.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/FRC.h"
#include "core/InputManager.h"
#include "core/ObjectAllocatorRegistry.h"
#include "core/ThreadManager.h"
#include "core/WindowManager.h"
#include "core/EditorLink.h"
#include "editor/EditorBehavior.h"
#include "support/EditorTestLink.h"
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

#include <gtest/gtest.h>

TEST(Engine, DisplayModesKeepEachSizeOfAtLeast600Once)
{
    // The height alone is held to 600: 1024x576, 640x480 and 1280x599 drop out, the last by a
    // single line, while 1024x600 sits exactly on the limit and stays. The repeated 800x600 and
    // 1024x600 become one entry each because the result is a set.
    const std::vector<DisplayModeSize> reported = {
        {1024, 600}, {1024, 600}, {1024, 576}, {800, 600}, {800, 600}, {1920, 1080}, {640, 480}, {1280, 599},
    };
    const std::set<std::pair<int, int>> expected = {{800, 600}, {1024, 600}, {1920, 1080}};
    EXPECT_EQ(Engine::CollectDisplayModes(reported), expected);
    // Pairs compare by their first member and then their second, so 800x600 leads although
    // 1024x600 was reported first.
    EXPECT_EQ(Engine::CollectDisplayModes(reported).begin()->first, 800) << "ordered by width, then height";
}

TEST(Engine, TargetRateKeysStopAtOne)
{
    struct Case
    {
        int rate;
        bool raise, lower;
        int expected;
    };
    // One call moves the rate by one: 60 goes to 61 or 59. Lowering stops at 1, so 2 becomes 1 and
    // 1 stays 1. With both keys down the steps cancel and 60 stays 60.
    const Case cases[] = {
        {60, true, false, 61}, {60, false, true, 59}, {2, false, true, 1}, {1, false, true, 1},
        {1, true, false, 2},   {60, false, false, 60}, {60, true, true, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::StepTargetRate(c.rate, c.raise, c.lower), c.expected)
            << c.rate << " raise " << c.raise << " lower " << c.lower;
}

TEST(Engine, ConstructionMakesEverySystemAndDestructionClearsThem)
{
    {
        // The inner scope ends the engine's life before the checks at the bottom of the test. The
        // folder is declared first and so is destroyed after the engine.
        EngineGameFolder gameFolder;
        Engine engine(nullptr, 0, false);
        EXPECT_EQ(Engine::Get(), &engine);
        EXPECT_EQ(engine.GetName(), "Engine");
        EXPECT_EQ(EditorBehavior::Get(), nullptr) << "the editor link exists in editor mode only";
        const std::pair<const void*, const void*> pointers[] = {
            {FRC::Get(), engine.frc.get()},
            {ObjectAllocatorRegistry::Get(), engine.objectAllocatorRegistry.get()},
            {Factory::Get(), engine.factory.get()},
            {WindowManager::Get(), engine.windowManager.get()},
            {GraphicsManager::Get(), engine.graphicsManager.get()},
            {AudioManager::Get(), engine.audioManager.get()},
            {InputManager::Get(), engine.inputManager.get()},
            {ResourcesManager::Get(), engine.resourcesManager.get()},
            {LevelManager::Get(), engine.levelManager.get()},
            {ThreadManager::Get(), engine.threadManager.get()},
            {EventManager::Get(), engine.eventManager.get()},
            {GameLogicManager::Get(), engine.gameLogicManager.get()},
            {PhysicsManager::Get(), engine.physicsManager.get()},
            {CollisionManager::Get(), engine.collisionManager.get()},
            {TransformManager::Get(), engine.transformManager.get()},
            {TweenManager::Get(), engine.tweenManager.get()},
            {LuaManager::Get(), engine.luaManager.get()},
            {ParticleSystemManager::Get(), engine.particleSystemManager.get()},
            {SpaceManager::Get(), engine.spaceManager.get()},
            {ScriptedEventManager::Get(), engine.scriptedEventManager.get()},
            {SceneManager::Get(), engine.sceneManager.get()},
        };
        for (const auto& [global, owned] : pointers)
        {
            // Two null pointers would compare equal, so the owned pointer must be non-null before
            // the match below means anything.
            EXPECT_NE(owned, nullptr);
            EXPECT_EQ(global, owned);
        }
        EXPECT_EQ(engine.scriptedEventManager->GetName(), "ScriptedEventManager");
        EXPECT_EQ(engine.threadManager->GetThreadCount(), 0);
    }
    // Read after the scope has closed, so these are the values the destructors left behind. They
    // are compared with null and never dereferenced.
    const void* cleared[] = {Engine::Get(), FRC::Get(), Factory::Get(), WindowManager::Get(), GraphicsManager::Get(), AudioManager::Get(), InputManager::Get(),
                             ResourcesManager::Get(), LevelManager::Get(), ThreadManager::Get(), EventManager::Get(), SceneManager::Get()};
    for (const void* pointer : cleared)
        EXPECT_EQ(pointer, nullptr);
}

TEST(Engine, InitFillsDisplayModesAndEvents)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    engine.Init();
    EXPECT_FALSE(engine.displayModes.empty()) << "the virtual display offers at least its own size";
    for (const auto& [width, height] : engine.displayModes)
        EXPECT_GE(height, 600) << width;
    EXPECT_TRUE(engine.eventManager->HasEvent("PlayerDied"));
    EXPECT_FLOAT_EQ(engine.audioManager->MasterVolume, engine.masterVolume);
    engine.Shutdown();
    // Shutdown empties the event manager but does not destroy it, so it can still be asked for its
    // count here.
    EXPECT_EQ(engine.eventManager->EventCount(), 0u);
}

TEST(Engine, EditorModeTellsTheEditorExitOnce)
{
    EngineGameFolder gameFolder(true);
    EditorTestLink link;
    Engine engine(nullptr, 0, true);
    ASSERT_NE(EditorBehavior::Get(), nullptr);
    EXPECT_EQ(engine.GetEditorLink(), engine.editorLink.get());
    ASSERT_NE(engine.GetEditorLink(), nullptr);
    link.ConnectSoon();
    engine.Init();
    EditorClient& editor = link.Client();
    // The name is the file of the level marked initLevel true in the game folder's list. If no
    // message comes, value_or gives an empty string, so the comparison fails instead of throwing.
    EXPECT_EQ(editor.Receive(5000).value_or(""), "LEVEL#lvl_Start.xml#$");
    engine.Shutdown();
    EXPECT_EQ(editor.WaitFor("Exit", 5000).value_or(""), "Exit$");
    engine.editorLink->SendExit(); // what the destructor does: nothing more is said
    // Destroying the link here, ahead of the engine, brings its destructor inside the test, where
    // the editor's end can still listen for a second Exit.
    engine.editorLink.reset();
    EXPECT_EQ(editor.Receive(200), std::nullopt) << "Exit is said once";
}

TEST(Engine, ExitEndsTheGameThroughTheLevelState)
{
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    // Exit is called without Init: a constructed engine is enough for it to set the flag and move
    // the level manager to Quit.
    engine.Exit();
    EXPECT_TRUE(engine.exitRequested);
    EXPECT_EQ(engine.levelManager->GetState(), LevelManager::Quit);
}
