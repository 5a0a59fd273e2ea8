/*
 * Runs small Lua scripts against the engine and checks what the bound objects let them do. Each
 * test writes a script and then loads a level with an object that names it, in that order;
 * top-level code has run by the time loading returns, and stepping frames runs Update. Results
 * come back as globals of the scripted object or as changes in the engine itself.
 */
#include "core/Engine.h"
#include "core/KeyCodes.h"
#include "objects/Transform.h"
#include "scripting/ScriptWorld.h"
#include "tweens/Tween.h"

#include <luabind/luabind.hpp>

#include <gtest/gtest.h>

#include <cmath>

// Each member of the interface called from a script; the script leaves its results in globals read here.
TEST(ScriptApi, EveryBoundMemberAnswersFromTheEngine)
{
    ScriptWorld lua;
    PadReading pad;
    pad.connected = true;
    // The pad is set before loading because the probe asks about it in its top-level code; this
    // test steps no frame.
    lua.snapshot.SetPad(pad);
    // Results pass through tostring so that nil and booleans arrive as text: a name nobody has
    // gives "nil" instead of an unset global.
    lua.WriteScript("probe.lua", R"(
        ownName = GameObject:GetName()
        otherName = FACTORY:FindGameObjectByName("Other"):GetName()
        nobody = tostring(FACTORY:FindGameObjectByName("Nobody"))
        transformSeen = tostring(GameObject:has("Transform"))
        scriptSeen = tostring(GameObject:has("Script"))
        local p = FACTORY:FindGameObjectByName("Other"):GetPosition()
        otherX, otherY, otherZ = p.x, p.y, p.z
        connected = tostring(INPUT:IsXboxConnected())
        padA = tostring(INPUT:XboxIsTriggered(Input.A))
        INPUT:SetVibration(1000, 65535)
        isystem = tostring(ISystem ~= nil)
        function Update(obj) end
        function OnExit(obj) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Prober", "probe.lua") +
                  R"(<GameObject name="Other"><Transform><Pos X="1" Y="2" Z="3"/></Transform></GameObject>)");
    // Checked first, since a script that stops half way leaves its later globals unset.
    ASSERT_FALSE(lua.ScriptOf("Prober")->HasFailed());
    EXPECT_EQ(lua.Text("Prober", "ownName"), "Prober");
    EXPECT_EQ(lua.Text("Prober", "otherName"), "Other");
    EXPECT_EQ(lua.Text("Prober", "nobody"), "nil");
    EXPECT_EQ(lua.Text("Prober", "transformSeen"), "nil") << "only an AudioCmp is handed out";
    EXPECT_EQ(lua.Text("Prober", "scriptSeen"), "nil");
    EXPECT_EQ(lua.Number("Prober", "otherX"), 1.0);
    EXPECT_EQ(lua.Number("Prober", "otherY"), 2.0);
    EXPECT_EQ(lua.Number("Prober", "otherZ"), 3.0);
    EXPECT_EQ(lua.Text("Prober", "connected"), "true");
    EXPECT_EQ(lua.Text("Prober", "padA"), "false");
    EXPECT_EQ(lua.input.vibration.left, 65535);
    EXPECT_EQ(lua.input.vibration.right, 1000) << "the first speed is the right motor's";
    EXPECT_EQ(lua.Text("Prober", "isystem"), "true");
}

TEST(ScriptApi, InputConstantsAreTheEngineKeyCodesAndPadIndices)
{
    struct Case
    {
        const char* name;
        int value;
    };
    // Script names need not match the C++ ones: DIK_ESC stands for DIK_ESCAPE and DIK_ENTER for
    // DIK_RETURN.
    const Case cases[] = {
        {"DIK_ESC", DIK_ESCAPE}, {"DIK_1", DIK_1}, {"DIK_U", DIK_U}, {"DIK_I", DIK_I}, {"DIK_O", DIK_O},
        {"DIK_ENTER", DIK_RETURN}, {"DIK_A", DIK_A}, {"DIK_D", DIK_D}, {"DIK_F", DIK_F}, {"DIK_J", DIK_J},
        {"DIK_K", DIK_K}, {"DIK_L", DIK_L}, {"DIK_SPACE", DIK_SPACE}, {"DIK_SUBTRACT", DIK_SUBTRACT},
        {"DIK_ADD", DIK_ADD}, {"DIK_UP", DIK_UP}, {"DIK_LEFT", DIK_LEFT}, {"DIK_RIGHT", DIK_RIGHT},
        {"DIK_DOWN", DIK_DOWN}, {"UP", InputManager::PadUp}, {"DOWN", InputManager::PadDown},
        {"LEFT", InputManager::PadLeft}, {"RIGHT", InputManager::PadRight}, {"START", InputManager::PadStart},
        {"A", InputManager::PadA}, {"B", InputManager::PadB}};
    ScriptWorld lua;
    std::string script;
    // Each entry becomes a line such as c_DIK_ESC = Input.DIK_ESC, so a new table row is tested
    // without touching the script.
    for (const Case& c : cases)
        script += std::string("c_") + c.name + " = Input." + c.name + "\n";
    lua.WriteScript("constants.lua", script + "function Update(obj) end\nfunction OnExit(obj) end\n");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Keys", "constants.lua"));
    for (const Case& c : cases)
        EXPECT_EQ(lua.Number("Keys", ("c_" + std::string(c.name)).c_str()), c.value) << c.name;
}

TEST(ScriptApi, SpaceIsTriggeredInItsFirstFrameAndPressedWhileHeld)
{
    ScriptWorld lua;
    lua.WriteScript("keys.lua", R"(
        log = ""
        function OnExit(obj) end
        function Update(obj)
            local p = INPUT:KeyIsPressed(Input.DIK_SPACE) and "P" or "-"
            local t = INPUT:KeyIsTriggered(Input.DIK_SPACE) and "T" or "-"
            log = log .. p .. t .. " "
        end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Keys", "keys.lua"));
    // One step without the key, three with it held and one after release give the five log
    // entries. In the first held frame only KeyIsTriggered answers; KeyIsPressed follows from the
    // second.
    lua.Step();
    lua.SetKey(DIK_SPACE, true);
    lua.Step(3);
    lua.SetKey(DIK_SPACE, false);
    lua.Step();
    EXPECT_EQ(lua.Text("Keys", "log"), "-- -T P- P- -- ");
}

TEST(ScriptApi, FactoryDestroysTheObjectAScriptNames)
{
    ScriptWorld lua;
    lua.WriteScript("destroyer.lua", R"(
        function Update(obj)
            local crate = FACTORY:FindGameObjectByName("Crate")
            if crate then FACTORY:DestroyGameObject(crate) end
        end
        function OnExit(obj) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Destroyer", "destroyer.lua") +
                  R"(<GameObject name="Crate"><Transform/></GameObject>)");
    ASSERT_NE(lua.Find("Crate"), nullptr);
    // The crate is gone by the end of the frame in which the script asks. In the two further
    // frames the lookup gives nil, which the script's own check has to skip without an error.
    lua.Step();
    EXPECT_EQ(lua.Find("Crate"), nullptr);
    lua.Step(2);
    EXPECT_FALSE(lua.ScriptOf("Destroyer")->HasFailed());
}

TEST(ScriptApi, ExitAsksTheEngineToEndTheGame)
{
    ScriptWorld lua;
    lua.WriteScript("quit.lua", "function Update(obj) ENGINE:Exit() end\nfunction OnExit(obj) end\n");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Quitter", "quit.lua"));
    EXPECT_FALSE(lua.world.engine->exitRequested);
    // The request shows up as a flag on the engine, clear until Update has run once.
    lua.Step();
    EXPECT_TRUE(lua.world.engine->exitRequested);
}

// Calls on an object the Factory has destroyed fail in the script, not in C++ (a sanitizer build sees any read).
TEST(ScriptApi, CallsOnADestroyedObjectFailInLua)
{
    ScriptWorld lua;
    lua.WriteScript("keeper.lua", R"(
        local crate = FACTORY:FindGameObjectByName("Crate")
        frames = 0
        function Update(obj)
            frames = frames + 1
            if frames == 1 then FACTORY:DestroyGameObject(crate) end
            if frames == 3 then lastName = crate:GetName() end
        end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Keeper", "keeper.lua") +
                  R"(<GameObject name="Crate"><Transform/></GameObject>)");
    testing::internal::CaptureStdout();
    lua.Step(5);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("keeper.lua:7: GetName: the object is gone"), std::string::npos) << printed;
    // Five frames ran but the count stops at 3: the failing call ends Update, which is not called
    // again.
    EXPECT_EQ(lua.Number("Keeper", "frames"), 3.0);
    EXPECT_TRUE(lua.ScriptOf("Keeper")->HasFailed());
    EXPECT_NE(lua.Find("Keeper"), nullptr) << "the object goes on";
}

// No member hands out a tween; one passed in from C++ answers as the "Tween" class does.
TEST(ScriptApi, ATweenReadsItsNameAndTakesSetEaseTypeAsItsDuration)
{
    ScriptWorld lua;
    lua.WriteScript("tween.lua", R"(
        function UseTween(t)
            name = t:GetName()
            t:SetEaseType(3.5)
        end
        function Update(obj) end
        function OnExit(obj) end
    )");
    lua.LoadLevel(ScriptWorld::ScriptedObject("Tweener", "tween.lua"));
    Tween tween;
    // Differs from the 3.5 passed by the script, so a write to this field would show.
    tween.EaseType = 4;
    lua_State* state = lua.ScriptOf("Tweener")->State();
    lua_getglobal(state, "UseTween");
    // The tween goes over as a pointer, so the script's change reaches this local object. The
    // function is pushed before its one argument, the order lua_pcall needs; on failure it leaves
    // the error text on top of the stack.
    luabind::object(state, &tween).push(state);
    ASSERT_EQ(lua_pcall(state, 1, 0, 0), LUA_OK) << lua_tostring(state, -1);
    EXPECT_EQ(lua.Text("Tweener", "name"), "Tween");
    EXPECT_EQ(tween.Duration, 3.5f);
    EXPECT_EQ(tween.EaseType, 4) << "the ease type is left as it was";
}
