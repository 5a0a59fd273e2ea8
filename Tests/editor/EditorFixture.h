/*
 * Brings up a whole engine in editor mode for each test, links it to a test editor and takes it
 * down afterwards. A test passes editor messages to Run, which waits until they are queued, has
 * EditorBehavior handle them on the test thread and returns the replies that Settle collects.
 * Queued messages and objects waiting in the factory are moved on by these helpers, so a test that
 * changes the level directly needs Settle before it looks at the result.
 */
#pragma once

#include "core/EditorLink.h"
#include "core/Engine.h"
#include "core/EngineGameFolder.h"
#include "editor/EditorBehavior.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"
#include "support/EditorTestLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

/// A whole engine in editor mode with a connected test editor, on a small level: "Crate" at (1, 2, 3), "Lamp" at
/// (10, 0, 0) and "Mover" with a two-node path tween "Path". The test thread stands in for the update thread.
class EditorFixture : public ::testing::Test
{
protected:
    static constexpr const char* Level = R"(<dummy>
  <GameObject name="Crate"><Transform><Pos X="1" Y="2" Z="3"/><Sca X="2" Y="0" Z="4"/></Transform></GameObject>
  <GameObject name="Lamp"><Transform><Pos X="10" Y="0" Z="0"/></Transform></GameObject>
  <GameObject name="Mover"><Transform><Pos X="0" Y="0" Z="-20"/></Transform>
    <TweenCmp><Tween><Name string="Path"/><TweenType int="8"/>
      <PathNode><Transform><Pos X="0" Y="0" Z="0"/></Transform><Duration float="1"/></PathNode>
      <PathNode><Transform><Pos X="5" Y="0" Z="0"/></Transform><Duration float="1"/></PathNode>
    </Tween></TweenCmp></GameObject>
</dummy>
)";

    void SetUp() override
    {
        folder.Write("lvl_Start.xml", Level);
        std::filesystem::create_directories("../Assets/Archetypes");
        std::ofstream("../Assets/Archetypes/Lamp.xml")
            << "<dummy><GameObject name=\"NewLamp\"><Transform><Pos X=\"0\" Y=\"1\" Z=\"0\"/></Transform>"
               "</GameObject></dummy>";
        engine = std::make_unique<Engine>(nullptr, 0, true);
        // Must come before Init: starting the editor side waits for an editor on both pipes, so
        // one has to be on its way already.
        link.ConnectSoon();
        engine->Init();
        client = &link.Client();
        ASSERT_TRUE(client->WaitFor("LEVEL#", 5000));
        editor = EditorBehavior::Get();
        ASSERT_NE(editor, nullptr);
        engine->levelManager->LoadLevelFile(engine->levelManager->GetLevel("lvl_Start"), false);
        loadMessages = Settle();
    }

    void TearDown() override
    {
        // GoogleTest runs this even after a failed assertion in SetUp; the engine exists by then,
        // because it is made before the first assertion.
        engine->Shutdown();
        engine.reset();
    }

    /// Lets the factory add and delete what is waiting, then collects what the engine sent.
    std::vector<std::string> Settle()
    {
        for (int i = 0; i < 3; ++i)
            engine->factory->Update(1.0f / 60.0f);
        return client->ReceiveUntilQuiet(150);
    }

    /// Sends the messages, runs them as one batch once all have been queued, and returns what came back.
    std::vector<std::string> Run(std::initializer_list<std::string> messages)
    {
        for (const std::string& message : messages)
            EXPECT_TRUE(client->SendRaw(message));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The count is compared with this batch alone, so the queue must be empty on entry. After
        // five seconds the loop gives up and whatever has arrived is processed.
        while (editor->Messages.Count() < static_cast<int>(messages.size()) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        editor->ProcessMessages();
        return Settle();
    }
    // The braces pick the initializer_list overload, so this does not call itself.
    std::vector<std::string> Run(const std::string& message) { return Run({message}); }

    GameObject* Object(const std::string& name) { return engine->factory->FindGameObjectByName(name); }
    int IdOf(const std::string& name)
    {
        // An unknown name gives 0 instead of a crash, so Select would then send "SELECTED#0#$".
        GameObject* object = Object(name);
        return object ? object->Id : 0;
    }
    Transform* TransformOf(const std::string& name)
    {
        GameObject* object = Object(name);
        return object ? static_cast<Transform*>(object->has("Transform")) : nullptr;
    }
    static std::vector<std::filesystem::path> Backups()
    {
        std::vector<std::filesystem::path> files;
        // With the error code a missing backup folder gives an empty list instead of an exception.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("../Assets/Backups", error))
            files.push_back(entry.path());
        return files;
    }
    std::string Select(const std::string& name)
    {
        Run("SELECTED#" + std::to_string(IdOf(name)) + "#$");
        return name;
    }

    // Members are destroyed in reverse order, so the folder outlives the link, and both outlive
    // the engine.
    EngineGameFolder folder{true};
    EditorTestLink link;
    std::unique_ptr<Engine> engine;
    EditorClient* client = nullptr;
    EditorBehavior* editor = nullptr;
    std::vector<std::string> loadMessages;
};
