/*
 * Turns an object id back into the object on each call, looking at the object in its "OnExit"
 * first and at the Factory second.
 */
#include "scripting/ScriptObject.h"

#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "scripting/ScriptError.h"

#include <string>

namespace
{
// Set only on the update or main thread that runs the "OnExit" call.
thread_local const GameObject* exiting = nullptr;
}

ScriptObject::ScriptObject(const GameObject& object) : id(object.Id) {}

// Null has to be set once the "OnExit" call is over, or Find would keep returning the old pointer
// for that id on this thread.
void ScriptObject::SetExiting(const GameObject* object) { exiting = object; }

GameObject* ScriptObject::Find() const
{
    if (exiting && exiting->Id == id)
        return const_cast<GameObject*>(exiting);
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectById(id) : nullptr;
}

GameObject& ScriptObject::Require(lua_State* state, const char* call) const
{
    GameObject* object = Find();
    if (!object)
        throw ScriptError(state, std::string(call) + ": the object is gone");
    return *object;
}
