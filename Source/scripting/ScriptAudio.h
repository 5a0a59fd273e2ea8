#pragma once

#include "scripting/ScriptObject.h"

#include <string>

class AudioCmp;
class Sound;

/// The script's view of an object's "AudioCmp" (the Lua class "AudioCmp"): it reaches the component through its
/// object, so a call after the object or the component is gone fails in Lua.
class ScriptAudio
{
public:
    ScriptAudio(const GameObject& object, const AudioCmp& audio);

    /// The component, or a script error naming the call when it is gone.
    AudioCmp& Require(lua_State* state, const char* call) const;

    ScriptObject object;
    const AudioCmp* audio = nullptr;
};

/// The script's view of one sound of an "AudioCmp" (the Lua class "Sound"), found again by name on every call.
class ScriptSound
{
public:
    ScriptSound(const ScriptAudio& audio, const std::string& name);

    /// The sound, or a script error naming the call when it or its component is gone.
    Sound& Require(lua_State* state, const char* call) const;

    ScriptAudio audio;
    std::string name;
};
