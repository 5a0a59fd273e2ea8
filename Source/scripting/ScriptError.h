#pragma once

#include <stdexcept>
#include <string>

struct lua_State;

/// A failed call of the script interface. The binding turns it into a Lua error carrying the message, so the
/// script fails where it made the call and C++ goes on.
class ScriptError : public std::runtime_error
{
public:
    /// The message is prefixed with the script file and line of the calling Lua code.
    ScriptError(lua_State* state, const std::string& message);
};
