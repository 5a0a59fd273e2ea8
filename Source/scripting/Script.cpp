#include "scripting/Script.h"

#include "objects/GameObject.h"
#include "platform/MessageBox.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptApi.h"
#include "scripting/ScriptObject.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <luabind/luabind.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
// Level scripts get the language and the engine interface, never the file system or the shell: only the base,
// table, string and math libraries, and the base library without its file loaders.
void OpenSafeLibraries(lua_State* state)
{
    const luaL_Reg libraries[] = {
        {"_G", luaopen_base}, {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : libraries)
    {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    for (const char* loader : {"dofile", "loadfile"})
    {
        lua_pushnil(state);
        lua_setglobal(state, loader);
    }
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

std::string PopMessage(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::string text = message ? message : "(error without a message)";
    lua_pop(state, 1);
    return text;
}
}

Script::~Script()
{
    CloseState();
    if (LuaManager* manager = LuaManager::Get())
        manager->RemoveScript(this);
}

std::string Script::Folder()
{
    const LuaManager* manager = LuaManager::Get();
    return manager && manager->IsEditorMode() ? "../Assets/Lua/" : "./Assets/Lua/";
}

void Script::Init()
{
    if (LuaManager* manager = LuaManager::Get())
        manager->AddScript(this);
    LoadScript(Folder() + FileName);
}

void Script::LoadScript(const std::string& scriptPath)
{
    CloseState();
    path = scriptPath;
    failed = false;
    state = luaL_newstate();
    OpenSafeLibraries(state);
    luabind::open(state);
    BindScriptApi(*this);
    KeepObjectReference();

    std::string text;
    if (!ReadWholeFile(path, text))
    {
        ReportLoadError(path + ": the script file cannot be read");
        return;
    }
    // "@path" names the chunk after its file, so every message carries the file and the line.
    const std::string chunkName = "@" + path;
    if (luaL_loadbuffer(state, text.data(), text.size(), chunkName.c_str()) != LUA_OK ||
        lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK)
        ReportLoadError(PopMessage(state));
    lua_settop(state, 0);
}

// The object argument of every call, made once: building a luabind value each frame costs more than the call.
void Script::KeepObjectReference()
{
    if (owner)
        luabind::object(state, ScriptObject(*owner)).push(state);
    else
        lua_pushnil(state);
    objectReference = luaL_ref(state, LUA_REGISTRYINDEX);
}

void Script::ReportLoadError(const std::string& message)
{
    failed = true;
    ShowMessageBox("SYNTAX ERROR", message, MessageBoxIcon::Error);
}

void Script::Update(float)
{
    if (state && !failed)
        CallScriptFunction("Update");
}

void Script::Terminate()
{
    if (!state)
        return;
    if (!failed && owner)
    {
        // The Factory has taken the object off its live list already; its own script may still use it here.
        ScriptObject::SetExiting(owner);
        CallScriptFunction("OnExit");
        ScriptObject::SetExiting(nullptr);
    }
    CloseState();
}

void Script::CallScriptFunction(const char* name)
{
    lua_getglobal(state, name);
    std::string error;
    if (!lua_isfunction(state, -1))
    {
        lua_pop(state, 1);
        error = path + ": no function \"" + name + "\"";
    }
    else
    {
        lua_rawgeti(state, LUA_REGISTRYINDEX, objectReference);
        if (lua_pcall(state, 1, 0, 0) != LUA_OK)
            error = PopMessage(state);
    }
    if (error.empty())
        return;
    // Reported once: the object goes on without its script, the game goes on.
    failed = true;
    std::printf("Error updating the behavior:\n\n Error:\n%s\n", error.c_str());
    std::fflush(stdout);
}

void Script::CloseState()
{
    if (state)
        lua_close(state);
    state = nullptr;
}

void Script::DeclareFields(FieldTable& fields)
{
    fields.String("FileName", &Script::FileName, "").NotInEditor();
}
