#include "player/ObjectSounds.h"

#include "objects/GameObject.h"

// Silent until the audio components exist: an object has no sounds to find yet.

ObjectSounds::ObjectSounds(GameObject* object) : object(object) {}

bool ObjectSounds::Available() const
{
    return object && object->has("AudioCmp");
}

void ObjectSounds::Play(const std::string&) {}

bool ObjectSounds::IsPlaying(const std::string&) const { return false; }

bool ObjectSounds::IsPaused(const std::string&) const { return false; }

void ObjectSounds::Pause(const std::string&) {}

void ObjectSounds::Resume(const std::string&) {}

void ObjectSounds::Stop(const std::string&) {}

void ObjectSounds::SetMaxVolume(const std::string&, float) {}
