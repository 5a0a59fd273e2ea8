/*
 * Turns one sound asset into any number of voices and applies pause, resume and stop to all of
 * them together. Play makes a voice from the current asset and gives it copies of the effect
 * prototypes; Update refreshes the voices and drops the finished ones. While the asset is missing
 * or still the default, Play returns a null handle, and RefreshAsset can later swap in the loaded
 * one.
 */
#include "audio/Sound.h"

#include "audio/AudioEffect.h"
#include "audio/AudioManager.h"
#include "audio/FMODSound.h"
#include "audio/Voice.h"
#include "objects/AssetType.h"
#include "objects/ResourcesManager.h"
#include "tweens/TweenManager.h"

#include <algorithm>

Sound::Sound(AudioCmp* owner, const std::string& name) : Name(name), owner(owner)
{
    path = AssetFolder(SoundAsset) + name;
    if (ResourcesManager* resources = ResourcesManager::Get())
        asset = dynamic_cast<FMODSound*>(resources->GetAsset(SoundAsset, name));
}

Sound::~Sound()
{
    // Fades bind MaxVolume; a tween still running must not write into a sound that is gone.
    ReleaseTweenTargets(this);
    Clear();
}

bool Sound::HasLoadedAsset() const { return asset && !asset->isDefault; }

bool Sound::AssetNeedsLookup() const { return !asset || asset->isDefault || asset->replaced; }

bool Sound::RefreshAsset()
{
    // A failed lookup leaves the present asset pointer as it was.
    ResourcesManager* resources = ResourcesManager::Get();
    auto* found = resources ? dynamic_cast<FMODSound*>(resources->FindAsset(Name)) : nullptr;
    if (!found || found->isDefault)
        return false;
    asset = found;
    return true;
}

VoiceHandle Sound::Play()
{
    if (!HasLoadedAsset())
        return {};
    Voices.push_back(std::make_unique<Voice>(*this, Loop));
    Voice* voice = Voices.back().get();
    // The channel is still held here, so effects take hold before the first sample is heard; Start
    // has to come after this loop.
    for (auto& [name, prototype] : Effects)
    {
        AudioEffect* instance = prototype->NewInstance();
        instance->voice = voice;
        voice->Effects[name].reset(instance);
        instance->Apply();
    }
    voice->Start();
    return VoiceHandle(voice, voice->GetChannel());
}

float Sound::ChannelVolume() const
{
    const AudioManager* audio = AudioManager::Get();
    if (!audio)
        return MaxVolume;
    // With master 0.8, effects 0.5 and MaxVolume 0.5 the result is 0.2; type 2 also takes
    // EffectsVolume.
    return audio->MasterVolume * (Type == 0 ? audio->MusicVolume : audio->EffectsVolume) * MaxVolume;
}

void Sound::Pause()
{
    for (auto& voice : Voices)
        SoundDevice::Instance().SetPaused(voice->GetChannel(), true);
}

void Sound::Resume()
{
    for (auto& voice : Voices)
        SoundDevice::Instance().SetPaused(voice->GetChannel(), false);
}

void Sound::Stop()
{
    for (auto& voice : Voices)
        SoundDevice::Instance().Stop(voice->GetChannel());
}

bool Sound::IsPlaying() const
{
    return std::any_of(Voices.begin(), Voices.end(), [](const auto& voice) { return voice->IsPlaying(); });
}

bool Sound::IsPaused() const
{
    return std::any_of(Voices.begin(), Voices.end(),
                       [](const auto& voice) { return SoundDevice::Instance().GetPaused(voice->GetChannel()); });
}

void Sound::Update()
{
    // Erasing destroys the voice and yields the next iterator, so only the other branch advances.
    for (auto it = Voices.begin(); it != Voices.end();)
    {
        (*it)->Update();
        if ((*it)->IsPlaying())
            ++it;
        else
            it = Voices.erase(it);
    }
}

void Sound::Clear()
{
    for (auto& [name, prototype] : Effects)
        prototype->Terminate();
    Effects.clear();
    Voices.clear();
}
