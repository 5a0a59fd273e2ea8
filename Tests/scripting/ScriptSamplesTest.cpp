/*
 * Checks the two sample scripts of the world level by running them without a window and watching
 * how their objects move. The fixture reads the shipped level through the Factory and steps frames
 * until its objects have started. A test then advances one frame at a time, scripts first and the
 * object world after, and compares positions. Input is simulated by writing the key arrays
 * directly. Since file names are relative, the game folder must be the current one while the
 * fixture lives.
 */
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "platform/Paths.h"
#include "scripting/LuaManager.h"
#include "scripting/Script.h"
#include "support/ObjectWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The world level's own file, read in Game/ as the game reads it, with the real LuaManager.
struct WorldLevelScripts
{
    // Declared as the first member, so the folder changes before the other members are built and
    // changes back after they are destroyed.
    struct InGameFolder
    {
        fs::path previous = fs::current_path();
        InGameFolder() { fs::current_path(OSTREL_GAME_DIR); }
        ~InGameFolder() { fs::current_path(previous); }
    } inGame;
    RecordedBoxes boxes;
    ObjectWorld world;
    InputManager input{false, nullptr};
    LuaManager lua;

    WorldLevelScripts()
    {
        // The loop below is bounded: 100 frames at 20 objects each cover 2000 objects, and a level
        // that never finishes cannot hang the test.
        XMLSerializer reader(NativePath(".\\Assets\\Levels\\lvl_World01.xml"));
        world.factory->ReadGameObjects(reader, -1, nullptr);
        // The Factory initialises 20 objects a frame: frames until every object of the level has started.
        for (int frame = 0; frame < 100 && world.factory->HasPendingObjects(); ++frame)
            world.Frame();
    }
    // The body runs before any member is destroyed, so the scripts end while the LuaManager and
    // input still exist.
    ~WorldLevelScripts()
    {
        world.factory->DestroyAllGameObjects();
        world.Frame();
    }
    void Step(bool holdL = false)
    {
        // The old state is saved before the new one is set. A key held for two frames is therefore
        // down in both arrays on the second, which tells holding from pressing.
        input.previousKeys = input.keys;
        input.keys[DIK_L] = holdL ? 0x80 : 0;
        lua.Update(1.0f / 60.0f);
        world.Frame();
    }
    // A missing object reads as the origin. The tests still fail then, because they expect
    // movement.
    glm::vec3 Position(const char* name)
    {
        GameObject* object = world.factory->FindGameObjectByName(name);
        return object ? static_cast<Transform*>(object->has("Transform"))->position : glm::vec3(0.0f);
    }
    int ScriptBoxes() const
    {
        int count = 0;
        for (const std::string& caption : boxes.captions)
            count += caption == "SYNTAX ERROR" ? 1 : 0;
        return count;
    }
};
}

TEST(ScriptSamples, TheWorldLevelsBobberMovesEveryFrame)
{
    WorldLevelScripts level;
    ASSERT_EQ(level.lua.Scripts().size(), 2u);
    EXPECT_EQ(level.ScriptBoxes(), 0);
    const glm::vec3 start = level.Position("World01_LuaBobber");
    glm::vec3 previous = start;
    for (int frame = 0; frame < 120; ++frame)
    {
        level.Step();
        const glm::vec3 now = level.Position("World01_LuaBobber");
        // Compared with the frame before, not with the start, so a single frame of standing still
        // fails.
        ASSERT_GT(glm::length(now - previous), 1e-3f) << "frame " << frame;
        ASSERT_LT(glm::length(now - start), 2.5f) << "it stays over the sample floor";
        previous = now;
    }
    for (Script* script : level.lua.Scripts())
        EXPECT_FALSE(script->HasFailed()) << script->FileName;
}

TEST(ScriptSamples, TheWorldLevelsHopperHopsWhenLIsPressed)
{
    WorldLevelScripts level;
    const float rest = level.Position("World01_LuaHopper").y;
    for (int frame = 0; frame < 30; ++frame)
        level.Step();
    EXPECT_EQ(level.Position("World01_LuaHopper").y, rest) << "no key, no hop";
    // This is frame 1 of the hop and the loop adds 39, which makes 40. The key is down for 11
    // frames in all, then up for 29.
    level.Step(true);
    float highest = rest;
    for (int frame = 0; frame < 39; ++frame)
    {
        level.Step(frame < 10);   // held for a while: one press, one hop
        highest = std::max(highest, level.Position("World01_LuaHopper").y);
    }
    EXPECT_NEAR(highest, rest + 2.0f, 0.01f);
    EXPECT_NEAR(level.Position("World01_LuaHopper").y, rest, 1e-4f) << "back on the floor after 40 frames";
    // The key was released during the loop, so this counts as a new press.
    level.Step(true);
    EXPECT_GT(level.Position("World01_LuaHopper").y, rest) << "a new press hops again";
}
