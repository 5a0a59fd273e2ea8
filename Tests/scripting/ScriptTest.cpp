/*
 * Tests the life of a script component: loading, the call per frame, the call at the end,
 * failures, and reading and saving its file name. Each test writes small Lua files into a
 * throw-away game folder, loads a level of objects that use them, and steps frames. Results are
 * read from the script's globals, from object positions, from captured standard output and from
 * recorded message boxes. Load errors are expected in boxes, while errors during updates are
 * expected in the output. A second, working script often runs beside a broken one to show that a
 * failure stays with its own object.
 */
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "scripting/ScriptWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Moves its object by 0.5 along x per call, so the position also tells how many frames ran: 10
// frames give 5. The counters are globals because the tests read them from outside through the Lua
// state.
const char* const mover = R"(
    calls = 0
    arguments = 0
    function Update(obj)
        calls = calls + 1
        arguments = select('#', obj)
        local p = obj:GetPosition()
        obj:SetPosition(p.x + 0.5, p.y, p.z)
    end
    function OnExit(obj) end
)";

// The texts of the boxes a script showed (a throw-away game folder has no settings, which shows boxes too).
std::vector<std::string> ScriptBoxes(RecordedBoxes& boxes)
{
    std::vector<std::string> texts;
    // Captions and texts are parallel lists: entry i of both belongs to the same box.
    for (std::size_t i = 0; i < boxes.captions.size(); ++i)
        if (boxes.captions[i] == "SYNTAX ERROR")
            texts.push_back(boxes.texts[i]);
    return texts;
}

// The object must exist and have a Transform, as nothing is checked here.
float PositionX(ScriptWorld& lua, const std::string& name)
{
    return static_cast<Transform*>(lua.Find(name)->has("Transform"))->position.x;
}
}

TEST(Script, UpdateRunsOncePerFrameWithTheObjectAlone)
{
    ScriptWorld lua;
    lua.WriteScript("mover.lua", mover);
    lua.LoadLevel(ScriptWorld::ScriptedObject("Mover", "mover.lua"));
    ASSERT_EQ(lua.lua.Scripts().size(), 1u);
    lua.Step(60);
    EXPECT_EQ(lua.Number("Mover", "calls"), 60.0);
    EXPECT_EQ(lua.Number("Mover", "arguments"), 1.0) << "the frame time is not passed to the script";
    // 60 calls of 0.5 from the origin; halves add up without rounding error.
    EXPECT_FLOAT_EQ(PositionX(lua, "Mover"), 30.0f);
}

TEST(Script, ScriptsRunInInitOrderInStatesOfTheirOwn)
{
    ScriptWorld lua;
    // Both objects run the same file, but the branch on the name sets "shared" in the first one's
    // state alone. If the states were joined, the second would see it too, and "count" would reach
    // 4 instead of 2.
    lua.WriteScript("counter.lua", R"(
        count = 0
        function Update(obj)
            count = count + 1
            order = (order or "") .. obj:GetName()
            if obj:GetName() == "First" then shared = "first" end
        end
        function OnExit(obj) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("First", "counter.lua") +
                  ScriptWorld::ScriptedObject("Second", "counter.lua"));
    lua.Step(2);
    EXPECT_EQ(lua.Number("First", "count"), 2.0);
    EXPECT_EQ(lua.Number("Second", "count"), 2.0);
    EXPECT_EQ(lua.Text("First", "shared"), "first");
    EXPECT_EQ(lua.Text("Second", "shared"), "nil") << "two states share no globals";
    ASSERT_EQ(lua.lua.Scripts().size(), 2u);
    // The list follows the order of the objects in the level.
    EXPECT_EQ(lua.lua.Scripts()[0]->owner->GetName(), "First");
}

TEST(Script, OnExitRunsWithTheObjectWhenItIsDestroyed)
{
    ScriptWorld lua;
    lua.WriteScript("exit.lua", R"(
        function Update(obj) end
        function OnExit(obj) print("OnExit of " .. obj:GetName()) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Leaver", "exit.lua"));
    // Capturing starts before the destruction, so the text is caught whether OnExit runs in that
    // call or in the frame after it.
    testing::internal::CaptureStdout();
    lua.world.factory->DestroyGameObject(lua.Find("Leaver"));
    lua.Step();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("OnExit of Leaver"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Error"), std::string::npos) << printed;
    EXPECT_TRUE(lua.lua.Scripts().empty()) << "a destroyed script leaves the list";
}

// Level scripts reach the engine only through the bound interface.
TEST(Script, NoLibraryReachesTheFileSystemOrTheShell)
{
    ScriptWorld lua;
    // The types are taken while the chunk loads, so no frame has to be stepped before the globals
    // are read.
    lua.WriteScript("sandbox.lua", R"(
        function OnExit(obj) end
        seen = type(os) .. type(io) .. type(package) .. type(require) .. type(dofile) .. type(loadfile) ..
               type(debug)
        usable = type(string.format) .. type(table.insert) .. type(math.sin) .. type(print)
        function Update(obj) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Boxed", "sandbox.lua"));
    // One "nil" for each of the seven names asked for: os, io, package, require, dofile, loadfile
    // and debug.
    EXPECT_EQ(lua.Text("Boxed", "seen"), "nilnilnilnilnilnilnil");
    EXPECT_EQ(lua.Text("Boxed", "usable"), "functionfunctionfunctionfunction");
}

TEST(Script, LoadFailuresAreShownOnceAndTheGameGoesOn)
{
    struct Case
    {
        const char* file;
        const char* text;   // null: the file is missing
        // A part of the box text that must appear, with the path and, where there is one, the line
        // of the error.
        const char* shown;
    };
    // Four ways to fail before the first Update: the text does not parse, the chunk raises an
    // error itself, it calls a member that does not exist, or there is no file.
    const Case cases[] = {
        {"syntax.lua", "function Update(obj)\n  x = = 1\nend\n", "Assets/Lua/syntax.lua:2:"},
        {"raises.lua", "local a = 1\nerror('broken at load')\n", "Assets/Lua/raises.lua:2: broken at load"},
        {"callsgone.lua", "GameObject:NoSuchMember()\n", "Assets/Lua/callsgone.lua:1:"},
        {"missing.lua", nullptr, "Assets/Lua/missing.lua: the script file cannot be read"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Made anew for each case, so the count of boxes below belongs to one script. It exists
        // before the level loads, because that is when the box is shown.
        RecordedBoxes boxes;
        ScriptWorld lua;
        lua.WriteScript("mover.lua", mover);
        if (c.text)
            lua.WriteScript(c.file, c.text);
        lua.LoadLevel(ScriptWorld::ScriptedObject("Broken", c.file) + ScriptWorld::ScriptedObject("Mover", "mover.lua"));
        // Loading is over by now, so whatever is captured comes from the ten frames.
        testing::internal::CaptureStdout();
        lua.Step(10);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(ScriptBoxes(boxes).size(), 1u);
        EXPECT_NE(ScriptBoxes(boxes)[0].find(c.shown), std::string::npos) << ScriptBoxes(boxes)[0];
        EXPECT_TRUE(lua.ScriptOf("Broken")->HasFailed());
        EXPECT_EQ(printed, "") << "a failed script is not called again";
        // The mover comes after the broken object in the level, so it would stand still if the
        // failure stopped the round of updates. Ten frames of 0.5 give 5.
        EXPECT_FLOAT_EQ(PositionX(lua, "Mover"), 5.0f) << "the other script plays on";
    }
}

TEST(Script, RunTimeErrorsArePrintedOnceWithFileAndLine)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"fails.lua", "frames = 0\nfunction Update(obj)\n  frames = frames + 1\n  if frames == 3 then error('late') end\nend\n",
         "Error updating the behavior:\n\n Error:\n./Assets/Lua/fails.lua:4: late\n"},
        {"noupdate.lua", "x = 1\n", "Error updating the behavior:\n\n Error:\n./Assets/Lua/noupdate.lua: no function \"Update\"\n"},
        {"badcall.lua", "function Update(obj) obj:GetPosition(1, 2) INPUT:KeyIsPressed('x') end\n",
         "Error updating the behavior:\n\n Error:\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        RecordedBoxes boxes;
        ScriptWorld lua;
        lua.WriteScript("mover.lua", mover);
        lua.WriteScript(c.file, c.text);
        lua.LoadLevel(ScriptWorld::ScriptedObject("Broken", c.file) + ScriptWorld::ScriptedObject("Mover", "mover.lua"));
        testing::internal::CaptureStdout();
        lua.Step(10);
        const std::string printed = testing::internal::GetCapturedStdout();
        // Errors while the game runs open no box, unlike errors at load.
        EXPECT_TRUE(ScriptBoxes(boxes).empty());
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        // The first and the last match are at the same place, so there is one. The check before
        // this one has already shown that the text is there at all.
        EXPECT_EQ(printed.find("Error updating"), printed.rfind("Error updating")) << "printed once: " << printed;
        // The object outlives the failure of its script.
        EXPECT_NE(lua.Find("Broken"), nullptr);
        EXPECT_FLOAT_EQ(PositionX(lua, "Mover"), 5.0f);
    }
}

TEST(Script, EditorModeReadsTheSameGameFolder)
{
    // In this mode the fixture writes scripts and levels one folder up, under "../Assets". The
    // script can load only if the engine looks there as well.
    ScriptWorld lua(true);
    lua.WriteScript("mover.lua", mover);
    lua.LoadLevel(ScriptWorld::ScriptedObject("Mover", "mover.lua"));
    EXPECT_EQ(Script::Folder(), "../Assets/Lua/");
    lua.Step(2);
    EXPECT_FALSE(lua.ScriptOf("Mover")->HasFailed());
    EXPECT_FLOAT_EQ(PositionX(lua, "Mover"), 1.0f);
}

TEST(Script, TheLevelFileHoldsTheScriptFileName)
{
    ScriptWorld lua;
    lua.WriteScript("mover.lua", mover);
    // An element with another name and two FileName elements show how reading treats extra
    // content.
    lua.LoadLevel(R"(<GameObject name="Mover"><Transform/><Script><Other string="x"/><FileName string="old.lua"/>)"
                  R"(<FileName string="mover.lua"/></Script></GameObject>)");
    Script* script = lua.ScriptOf("Mover");
    EXPECT_EQ(script->FileName, "mover.lua") << "every FileName is read, the last one stays";
    EXPECT_EQ(script->GetEditorText(), "") << "the editor texts keep their defaults";
    script->SetEditorText("Script#FileName#other.lua#");
    // The text sent above names another file, yet the name from the level stays.
    EXPECT_EQ(script->FileName, "mover.lua");
    ASSERT_TRUE(lua.world.factory->WriteLevel("Assets/Levels/saved.xml", true));
    std::ifstream file("Assets/Levels/saved.xml");
    std::stringstream text;
    text << file.rdbuf();
    // The saved element holds one FileName, the one in use; neither "old.lua" nor the Other
    // element comes back. The line breaks and indentation are part of the comparison, so a change
    // in the writer's layout fails here too.
    EXPECT_NE(text.str().find("<Script>\n            <FileName string=\"mover.lua\"/>\n        </Script>"),
              std::string::npos)
        << text.str();
}
