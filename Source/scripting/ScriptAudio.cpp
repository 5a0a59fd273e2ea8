/*
 * Turns a script's audio wrappers back into the live component or sound on each call. The checks
 * form a chain: a sound asks its ScriptAudio, which asks its ScriptObject, and the first missing
 * link throws a ScriptError naming the call.
 */
#include "scripting/ScriptAudio.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "objects/GameObject.h"
#include "scripting/ScriptError.h"

ScriptAudio::ScriptAudio(const GameObject& object, const AudioCmp& audio) : object(object), audio(&audio) {}

AudioCmp& ScriptAudio::Require(lua_State* state, const char* call) const
{
    AudioCmp* current = object.Require(state, call).Get<AudioCmp>();
    // Compared, never followed: the old pointer may name a freed block.
    if (!current || current != audio)
        throw ScriptError(state, std::string(call) + ": the AudioCmp is gone");
    return *current;
}

// Holds its own copy of the ScriptAudio, so it stays usable after Lua has collected the value it
// came from.
ScriptSound::ScriptSound(const ScriptAudio& audio, const std::string& name) : audio(audio), name(name) {}

Sound& ScriptSound::Require(lua_State* state, const char* call) const
{
    Sound* sound = audio.Require(state, call).GetSound(name.c_str());
    if (!sound)
        throw ScriptError(state, std::string(call) + ": the sound \"" + name + "\" is gone");
    return *sound;
}
