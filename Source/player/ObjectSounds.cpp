/*
 * Lets callers drive an object's sounds by name without null checks of their own. Each call looks
 * up the audio component and the sound afresh through Find, so nothing is cached between calls.
 */
#include "player/ObjectSounds.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "objects/GameObject.h"

namespace
{
Sound* Find(GameObject* object, const std::string& name)
{
    AudioCmp* audio = object ? object->Get<AudioCmp>() : nullptr;
    return audio ? audio->GetSound(name.c_str()) : nullptr;
}
}

ObjectSounds::ObjectSounds(GameObject* object) : object(object) {}

bool ObjectSounds::Available() const
{
    return object && object->Get<AudioCmp>();
}

void ObjectSounds::Play(const std::string& name)
{
    if (Sound* sound = Find(object, name))
        sound->Play();
}

bool ObjectSounds::IsPlaying(const std::string& name) const
{
    Sound* sound = Find(object, name);
    // A missing sound reads as not playing, so a caller that tests this before Play tries again
    // each time, and Play then does nothing.
    return sound && sound->IsPlaying();
}

bool ObjectSounds::IsPaused(const std::string& name) const
{
    Sound* sound = Find(object, name);
    return sound && sound->IsPaused();
}

void ObjectSounds::Pause(const std::string& name)
{
    if (Sound* sound = Find(object, name))
        sound->Pause();
}

void ObjectSounds::Resume(const std::string& name)
{
    if (Sound* sound = Find(object, name))
        sound->Resume();
}

void ObjectSounds::Stop(const std::string& name)
{
    if (Sound* sound = Find(object, name))
        sound->Stop();
}

void ObjectSounds::SetMaxVolume(const std::string& name, float volume)
{
    if (Sound* sound = Find(object, name))
        sound->SetMaxVolume(volume);
}
