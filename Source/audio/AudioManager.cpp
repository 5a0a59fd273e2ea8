/*
 * Drives the sound device for the program: opens it on construction, passes on pause, mute and
 * listener, updates it after the components each frame, and closes it on destruction. Components
 * and reverb zones are listed as plain pointers that the manager does not own, so they must be
 * removed before they are destroyed; effect creators are owned. Init takes what it needs from the
 * Factory and the Engine, and skips the steps of whichever is absent.
 */
#include "audio/AudioManager.h"

#include "audio/AudioCmp.h"
#include "audio/AudioEffect.h"
#include "audio/AudioEffectCreator.h"
#include "audio/Reverb.h"
#include "audio/ReverbCmp.h"
#include "core/Engine.h"
#include "objects/Factory.h"
#include "objects/RegisterComponent.h"
#include "platform/MessageBox.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>

namespace
{
AudioManager* instance = nullptr;

SoundDevice& Device() { return SoundDevice::Instance(); }

// Too short to have a direction: zero, as every vector helper of the engine does.
glm::vec3 NormalizeOrZero(const glm::vec3& v)
{
    const float length = glm::length(v);
    return length < 0.0001f ? glm::vec3(0.0f) : v / length;
}

template <class T>
void Remove(std::vector<T*>& list, T* item)
{
    // Takes out every entry equal to item and keeps the order of the rest; an item that is not
    // listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}

void CheckFmodResult(int result)
{
    if (result != SoundOk)
        std::printf("FMOD error! (%d) %s\n", result, SoundResultText(result));
}

AudioManager* AudioManager::Get() { return instance; }

AudioManager::AudioManager()
{
    // Set before the device is opened, so Get also finds a manager that has no device.
    instance = this;
    pausedByEngine = false;
    driverCount = Device().DriverCount();
    deviceOpen = Device().Open() == SoundOk;
    if (!deviceOpen)
        return;
    driverName = Device().DriverName();
    Device().Set3DSettings(1.0f, 1.0f, 0.01f);
}

AudioManager::~AudioManager()
{
    EffectCreators.clear();
    AudioComponents.clear();
    ReverbZones.clear();
    if (deviceOpen)
    {
        // The device is a shared instance that this manager does not own, so a pause or mute set
        // here is undone before closing.
        for (int group = 0; group < SoundGroupCount; ++group)
        {
            Device().SetGroupPaused(group, false);
            Device().SetGroupMuted(group, false);
        }
        Device().Close();
    }
    // A manager built later has taken over the pointer, and destroying the older one must not
    // clear it.
    if (instance == this)
        instance = nullptr;
}

void AudioManager::Init()
{
    if (Factory* factory = Factory::Get())
    {
        RegisterComponent<AudioCmp>(*factory);
        RegisterComponent<ReverbCmp>(*factory);
    }
    if (Engine* engine = Engine::Get())
    {
        MasterVolume = engine->masterVolume;
        MusicVolume = engine->musicVolume;
        EffectsVolume = engine->effectsVolume;
    }
    auto* reverb = new AudioEffectCreatorType<Reverb>();
    // Ownership passes only on success. At a second Init the name is already taken, so the new
    // creator is deleted here.
    if (!AddAudioEffectCreator("Reverb", reverb))
        delete reverb;
    for (const ReverbPreset& preset : StandardReverbPresets())
        Presets[preset.name] = preset.properties;
}

void AudioManager::Update(float dt)
{
    // The pause state is settled before the components update, and the device comes last so that
    // it sees this frame's changes.
    FollowEnginePause();
    // By index: a sound's update never adds or removes components, but stay safe if one ever does.
    for (size_t i = 0; i < AudioComponents.size(); ++i)
        AudioComponents[i]->Update(dt);
    Device().Update();
}

void AudioManager::FollowEnginePause()
{
    // The pause sounds group is never paused: menu sounds play during the pause.
    if (Engine::Get() && Engine::Get()->IsPaused())
    {
        Device().SetGroupPaused(MusicGroup, true);
        Device().SetGroupPaused(EffectsGroup, true);
        pausedByEngine = true;
    }
    else if (pausedByEngine)
    {
        Device().SetGroupPaused(MusicGroup, false);
        Device().SetGroupPaused(EffectsGroup, false);
        pausedByEngine = false;
    }
}

void AudioManager::SetMute(bool mute)
{
    for (int group = 0; group < SoundGroupCount; ++group)
        Device().SetGroupMuted(group, mute);
}

void AudioManager::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    listener.position = position;
    listener.forward = NormalizeOrZero(forward);
    // With up (0,1,-1) and forward (0,0,-1), side is (-1,0,0) and the final up (0,1,0): the part
    // along forward is gone. If up is parallel to forward, side is zero, and so is the resulting
    // up.
    const glm::vec3 side = NormalizeOrZero(glm::cross(up, listener.forward));
    // forward x side is the true up; side x forward would turn the listener upside down and swap left and right.
    listener.up = NormalizeOrZero(glm::cross(listener.forward, side));
    Device().SetListener(listener.position, listener.forward, listener.up);
}

ReverbProperties AudioManager::GetReverbPreset(const std::string& name)
{
    const auto found = Presets.find(name);
    if (found != Presets.end())
        return found->second;
    ShowMessageBox("", name + " preset not found./n Default preset will be assigned", MessageBoxIcon::None);
    const auto generic = Presets.find("GENERIC");
    // Before Init has filled the table even "GENERIC" is missing, and default-constructed
    // properties are returned.
    return generic != Presets.end() ? generic->second : ReverbProperties{};
}

// The caller owns the returned effect; AudioCmp, for example, puts it into the sound's effect map.
AudioEffect* AudioManager::CreateAudioEffect(const std::string& name)
{
    const auto found = EffectCreators.find(name);
    if (found == EffectCreators.end())
    {
        ShowMessageBox("", name + " Audio Effect Creator not found./n", MessageBoxIcon::None);
        return nullptr;
    }
    AudioEffect* effect = found->second->Create();
    effect->voice = nullptr;
    return effect;
}

bool AudioManager::AddAudioEffectCreator(const std::string& name, AudioEffectCreator* creator)
{
    // Tested before the slot is touched, so a refused creator is left whole for the caller to
    // delete.
    if (EffectCreators.count(name))
        return false;
    EffectCreators[name].reset(creator);
    return true;
}

// Does not check for duplicates; AudioCmp guards against them with its joined flag.
void AudioManager::AddAudioComponent(AudioCmp* component) { AudioComponents.push_back(component); }

void AudioManager::RemoveAudioComponent(AudioCmp* component) { Remove(AudioComponents, component); }

// Zones are only listed here: Update does not visit them.
void AudioManager::AddReverbZone(ReverbCmp* component) { ReverbZones.push_back(component); }

void AudioManager::RemoveReverbZone(ReverbCmp* component) { Remove(ReverbZones, component); }
