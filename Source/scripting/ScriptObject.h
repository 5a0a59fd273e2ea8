#pragma once

class GameObject;
struct lua_State;

/// The script's view of a game object (the Lua class "Gameobject"). It names the object by id, so a call on an
/// object the Factory has destroyed fails in Lua instead of reaching freed memory.
class ScriptObject
{
public:
    explicit ScriptObject(const GameObject& object);

    /// The object while it lives (or while its own script's "OnExit" runs), else null.
    GameObject* Find() const;
    /// The object, or a script error naming the call when it is gone.
    GameObject& Require(lua_State* state, const char* call) const;

    /// The object whose script is in its "OnExit": the Factory has already taken it off the live list.
    static void SetExiting(const GameObject* object);

    int id = 0;
};
