/*
 * Binds the engine to a script's Lua state through luabind, one class at a time, and then sets the
 * existing systems as globals. Calls on objects, audio components and sounds go through a
 * wrapper's Require first; a stale wrapper throws ScriptError there, and the handler registered
 * here turns that into a Lua error. The free functions act as methods, with the bound object as
 * first parameter. luabind fills in the trailing lua_State itself, so Lua code does not pass it.
 */
#include "scripting/ScriptApi.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Engine.h"
#include "core/ISystem.h"
#include "core/InputManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scripting/Script.h"
#include "scripting/ScriptAudio.h"
#include "scripting/ScriptError.h"
#include "scripting/ScriptObject.h"
#include "tweens/Tween.h"

extern "C" {
#include <lua.h>
}
#include <luabind/luabind.hpp>
#include <luabind/exception_handler.hpp>

#include <mutex>
#include <string>

namespace
{
using luabind::class_;
using luabind::module;
using luabind::value;

std::string GetName(const ScriptObject& self, lua_State* state)
{
    return self.Require(state, "GetName").GetName();
}

// Only an "AudioCmp" is handed to scripts; every other component reads as nil.
luabind::object Has(const ScriptObject& self, const std::string& name, lua_State* state)
{
    GameObject& object = self.Require(state, "has");
    // The cast of a null pointer is null too, so a lookup that finds nothing takes the same nil
    // path as a component of another type.
    auto* audio = dynamic_cast<AudioCmp*>(object.has(name));
    return audio ? luabind::object(state, ScriptAudio(object, *audio)) : luabind::object();
}

// The started voice stays with the sound: scripts get nothing back.
void Play(const ScriptSound& self, lua_State* state)
{
    self.Require(state, "Play").Play();
}

void SetMaxVolume(const ScriptSound& self, float volume, lua_State* state)
{
    self.Require(state, "SetMaxVolume").SetMaxVolume(volume);
}

// The lookup here only decides between nil and a wrapper. The wrapper stores the name, not the
// Sound pointer found now.
luabind::object GetSound(const ScriptAudio& self, const std::string& name, lua_State* state)
{
    AudioCmp& audio = self.Require(state, "GetSound");
    return audio.GetSound(name.c_str()) ? luabind::object(state, ScriptSound(self, name)) : luabind::object();
}

// A missing object throws inside Require and a missing Transform throws here; both messages name
// the Lua call, as in "GetPosition: the object has no Transform".
Transform& RequireTransform(const ScriptObject& self, lua_State* state, const char* call)
{
    Transform* transform = self.Require(state, call).Get<Transform>();
    if (!transform)
        throw ScriptError(state, std::string(call) + ": the object has no Transform");
    return *transform;
}

// The table is a copy of three numbers: assigning to its x in Lua does not move the object,
// SetPosition does.
luabind::object GetPosition(const ScriptObject& self, lua_State* state)
{
    const Transform& transform = RequireTransform(self, state, "GetPosition");
    luabind::object position = luabind::newtable(state);
    position["x"] = transform.position.x;
    position["y"] = transform.position.y;
    position["z"] = transform.position.z;
    return position;
}

// Replaces all three axes, so a script that changes one has to pass the other two back.
void SetPosition(const ScriptObject& self, float x, float y, float z, lua_State* state)
{
    RequireTransform(self, state, "SetPosition").position = {x, y, z};
}

// Require throws before the factory is reached when the id no longer resolves, so no null pointer
// is passed on.
void DestroyGameObject(Factory& factory, const ScriptObject& object, lua_State* state)
{
    factory.DestroyGameObject(&object.Require(state, "DestroyGameObject"));
}

// No match is not an error: the script gets nil and has to test for it before calling a method on
// the result.
luabind::object FindGameObjectByName(Factory& factory, const std::string& name, lua_State* state)
{
    GameObject* object = factory.FindGameObjectByName(name);
    return object ? luabind::object(state, ScriptObject(*object)) : luabind::object();
}

void BindISystem(lua_State* state)
{
    module(state)[class_<ISystem>("ISystem")];
}

// The enum values become plain numbers on the Lua class, so Input.DIK_SPACE reads as 57 and
// Input.A as 10.
void BindInput(lua_State* state)
{
    // The value lists are parenthesised: luabind chains them with the comma operator.
    module(state)[class_<InputManager>("Input")
                      .def("KeyIsPressed", &InputManager::KeyIsPressed)
                      .def("KeyIsTriggered", &InputManager::KeyIsTriggered)
                      .def("XboxIsTriggered", &InputManager::XboxIsTriggered)
                      .def("SetVibration", &InputManager::SetVibration)
                      .def("IsXboxConnected", &InputManager::IsXboxConnected)
                      .enum_("keys")[(value("DIK_ESC", 1), value("DIK_1", 2), value("DIK_U", 22), value("DIK_I", 23),
                                     value("DIK_O", 24), value("DIK_ENTER", 28), value("DIK_A", 30),
                                     value("DIK_D", 32), value("DIK_F", 33), value("DIK_J", 36), value("DIK_K", 37),
                                     value("DIK_L", 38), value("DIK_SPACE", 57), value("DIK_SUBTRACT", 74),
                                     value("DIK_ADD", 78), value("DIK_UP", 200), value("DIK_LEFT", 203),
                                     value("DIK_RIGHT", 205), value("DIK_DOWN", 208))]
                      .enum_("buttons")[(value("UP", 0), value("DOWN", 1), value("LEFT", 2), value("RIGHT", 3),
                                        value("START", 4), value("A", 10), value("B", 11))]];
    // The global holds a raw pointer that luabind does not own: closing the state leaves the
    // system alone, and the system has to outlive the scripts' use of it.
    if (InputManager* input = InputManager::Get())
        luabind::globals(state)["INPUT"] = input;
}

void BindGameobject(lua_State* state, const Script& script)
{
    module(state)[class_<ScriptObject>("Gameobject")
                      .def("GetName", &GetName)
                      .def("has", &Has)
                      .def("GetPosition", &GetPosition)
                      .def("SetPosition", &SetPosition)];
    // Stored by value, so Lua holds just an id here and no pointer to the object. A script without
    // an owner leaves the global nil.
    if (script.owner)
        luabind::globals(state)["GameObject"] = ScriptObject(*script.owner);
}

// No constructor is registered, so Lua code cannot make a Sound itself; it gets one from GetSound.
void BindSound(lua_State* state)
{
    module(state)[class_<ScriptSound>("Sound").def("Play", &Play).def("SetMaxVolume", &SetMaxVolume)];
}

void BindAudioCmp(lua_State* state)
{
    module(state)[class_<ScriptAudio>("AudioCmp").def("GetSound", &GetSound)];
}

// No member hands a tween to a script; the class is registered so that tweens passed in read as "Tween".
void BindTween(lua_State* state)
{
    module(state)[class_<Tween>("Tween").def("GetName", &Tween::GetName).def("SetEaseType", &Tween::SetEaseType)];
}

void BindFactory(lua_State* state)
{
    // Both functions take the Factory first, so FACTORY:FindGameObjectByName("door") arrives with
    // FACTORY as the factory and "door" as the name.
    module(state)[class_<Factory>("Factory")
                      .def("DestroyGameObject", &DestroyGameObject)
                      .def("FindGameObjectByName", &FindGameObjectByName)];
    if (Factory* factory = Factory::Get())
        luabind::globals(state)["FACTORY"] = factory;
}

void BindEngine(lua_State* state)
{
    module(state)[class_<Engine>("Engine").def("Exit", &Engine::Exit)];
    if (Engine* engine = Engine::Get())
        luabind::globals(state)["ENGINE"] = engine;
}

// A luabind handler just pushes one value, which luabind then raises as the error. The text
// already has its file and line from the ScriptError constructor.
void PushScriptError(lua_State* state, const ScriptError& error)
{
    lua_pushstring(state, error.what());
}

void RegisterErrorHandlerOnce()
{
    // luabind keeps its exception handlers for the whole process, not per state, so registering
    // once per script would pile up duplicates. call_once also covers scripts that load on
    // different threads.
    static std::once_flag once;
    std::call_once(once, [] { luabind::register_exception_handler<ScriptError>(&PushScriptError); });
}
}

// luabind::open must have run on the state before this, as luabind needs its registry for every
// class registered below.
void BindScriptApi(Script& script)
{
    lua_State* state = script.State();
    if (!state)
        return;
    RegisterErrorHandlerOnce();
    BindISystem(state);
    BindInput(state);
    BindGameobject(state, script);
    BindSound(state);
    BindAudioCmp(state);
    BindTween(state);
    BindFactory(state);
    BindEngine(state);
}
