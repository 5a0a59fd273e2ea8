#include "audio/Voice.h"

#include "audio/AudioCmp.h"
#include "audio/AudioEffect.h"
#include "audio/AudioManager.h"
#include "audio/FMODSound.h"
#include "audio/Sound.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace
{
SoundDevice& Device() { return SoundDevice::Instance(); }

Transform* TransformOf(GameObject* object) { return object ? object->Get<Transform>() : nullptr; }

// Pause and menu sounds play at the listener; every other type follows its object.
bool IsPlaced(const Sound& sound) { return sound.Type != PauseSoundsGroup; }
}

Voice::Voice(Sound& sound, int loop) : sound(sound)
{
    transform = TransformOf(sound.owner ? sound.owner->owner : nullptr);
    const SoundBuffer buffer = sound.asset ? sound.asset->GetBuffer() : SoundBuffer{};
    const int group = sound.Type >= MusicGroup && sound.Type < SoundGroupCount ? sound.Type : NoSoundGroup;
    // The channel starts held so that its first samples already have the volume and place of the rule.
    const int result = Device().Play(buffer, group, loop < -1 ? -1 : loop, IsPlaced(sound), channel, true);
    // A silent run has no channels to report on.
    if (result != SoundNoDevice)
        CheckFmodResult(result);
    if (result != SoundOk)
        return;
    ApplyVolumeAndPosition();
}

void Voice::Start() { Device().SetPaused(channel, false); }

Voice::~Voice()
{
    for (auto& [name, effect] : Effects)
        effect->Terminate();
    Effects.clear();
    Device().Stop(channel);
}

void Voice::ApplyVolumeAndPosition()
{
    Device().SetVolume(channel, sound.ChannelVolume());
    if (!transform || !IsPlaced(sound))
        return;
    position = transform->position;
    GameObject* parent = transform->owner ? transform->owner->Parent : nullptr;
    if (Transform* parentTransform = TransformOf(parent))
        position += parentTransform->position;
    Device().Set3DPosition(channel, position);
}

void Voice::Update()
{
    ApplyVolumeAndPosition();
    for (auto& [name, effect] : Effects)
        effect->Update(0.0f);
}

bool Voice::IsPlaying() const { return Device().IsPlaying(channel); }
