#include "scripting/ScriptError.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace
{
// "file:line:" of the Lua code that made the failing call (level 1 is the caller of the bound function).
std::string WhereCalled(lua_State* state)
{
    if (!state)
        return "";
    luaL_where(state, 1);
    std::string where = lua_tostring(state, -1);
    lua_pop(state, 1);
    return where;
}
}

ScriptError::ScriptError(lua_State* state, const std::string& message) : std::runtime_error(WhereCalled(state) + message)
{
}
