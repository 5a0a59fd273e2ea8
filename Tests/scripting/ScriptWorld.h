#pragma once

#include "core/InputManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/XMLSerializer.h"
#include "platform/InputSnapshot.h"
#include "scripting/LuaManager.h"
#include "scripting/Script.h"
#include "support/LevelTestFolder.h"
#include "support/ObjectWorld.h"

extern "C" {
#include <lua.h>
}

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

/// The object model with input and the real LuaManager in a throw-away game folder: scripts go to Assets/Lua/,
/// a small level is read through the Factory, and frames are stepped at exactly 1/60 s.
struct ScriptWorld
{
    explicit ScriptWorld(bool editorMode = false) : folder(editorMode), lua(editorMode)
    {
        if (editorMode)
            world.engine = std::make_unique<Engine>(Engine::WithoutSystems{}, true);
        std::filesystem::create_directories(LuaFolder());
    }
    ~ScriptWorld()
    {
        // Scripts end (their "OnExit" runs) while input and the LuaManager still exist.
        world.factory->DestroyAllGameObjects();
        world.Frame();
    }

    std::filesystem::path LuaFolder() const
    {
        return std::filesystem::path(world.engine->IsEditorMode() ? "../Assets/Lua" : "Assets/Lua");
    }
    void WriteScript(const std::string& name, const std::string& text) const
    {
        std::ofstream(LuaFolder() / name) << text;
    }

    /// Reads the objects of the text as a level and initialises them (their scripts load now).
    void LoadLevel(const std::string& objects)
    {
        const std::string file = "test_level.xml";
        folder.Write(file, "<dummy>\n" + objects + "</dummy>\n");
        const std::string levels = world.engine->IsEditorMode() ? "../Assets/Levels/" : "Assets/Levels/";
        XMLSerializer reader(levels + file);
        world.factory->ReadGameObjects(reader, -1, nullptr);
        world.Frame();
    }
    /// An object with a Transform at the origin and a Script running the file.
    static std::string ScriptedObject(const std::string& name, const std::string& file)
    {
        return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/></Transform>"
               "<Script><FileName string=\"" + file + "\"/></Script></GameObject>\n";
    }

    /// Holds or releases a key from the next frame on.
    void SetKey(int key, bool down) { heldKeys[static_cast<std::size_t>(key)] = down ? 0x80 : 0; }

    /// One frame in the update thread's order (input, then scripts), then the Factory's step. The input step
    /// takes the held keys as a focused window's reading would.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            input.previousKeys = input.keys;
            input.keys = heldKeys;
            lua.Update(1.0f / 60.0f);
            world.Frame();
        }
    }

    GameObject* Find(const std::string& name) const { return world.factory->FindGameObjectByName(name); }
    Script* ScriptOf(const std::string& name) const
    {
        GameObject* object = Find(name);
        return object ? static_cast<Script*>(object->has("Script")) : nullptr;
    }
    /// A global of the object's script state as a number (NaN when it is not a number).
    double Number(const std::string& object, const char* global) const
    {
        lua_State* state = ScriptOf(object)->State();
        lua_getglobal(state, global);
        const double value = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : 0.0 / 0.0;
        lua_pop(state, 1);
        return value;
    }
    /// A global as text (tostring of any value).
    std::string Text(const std::string& object, const char* global) const
    {
        lua_State* state = ScriptOf(object)->State();
        lua_getglobal(state, global);
        const char* text = lua_isstring(state, -1) || lua_isnumber(state, -1) ? lua_tostring(state, -1) : nullptr;
        std::string value = text ? text : (lua_isnil(state, -1) ? "nil" : lua_typename(state, lua_type(state, -1)));
        lua_pop(state, 1);
        return value;
    }

    LevelTestFolder folder;
    ObjectWorld world;
    InputSnapshot snapshot;
    InputManager input{false, &snapshot};
    LuaManager lua;
    std::array<std::uint8_t, 256> heldKeys{};
};
