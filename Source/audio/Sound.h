#pragma once

#include "audio/VoiceHandle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioCmp;
class AudioEffect;
class FMODSound;
class Voice;

/// One sound file of an object's AudioCmp, keyed by its file name: its volume factor, loop count, channel
/// type, auto-play flag and the effects each voice gets. Lives on the update thread.
class Sound
{
public:
    /// Requests the named sound asset from the ResourcesManager (the default sound until it loads).
    Sound(AudioCmp* owner, const std::string& name);
    /// Clears the sound; the asset reference is given back by AudioCmp::Terminate.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Starts a new voice; the null handle while the file is still loading.
    VoiceHandle Play();
    /// Sets MaxVolume, without limits.
    void SetMaxVolume(float volume) { MaxVolume = volume; }
    void Pause();
    void Resume();
    /// Stops every voice; they leave the list at the next update.
    void Stop();
    /// True when any voice plays (paused ones too).
    bool IsPlaying() const;
    /// True when any voice is paused.
    bool IsPaused() const;
    std::string GetName() const { return Name; }

    /// Updates every voice and drops those that no longer play.
    void Update();
    /// Ends the effect prototypes and every voice (AudioCmp::Terminate).
    void Clear();
    /// False while the asset is the default sound.
    bool HasLoadedAsset() const;
    /// Takes the named asset again; true when a loaded one came back.
    bool RefreshAsset();
    /// True when the asset must be looked up again (default, or replaced by a reload).
    bool AssetNeedsLookup() const;
    /// The group volume rule applied to this sound's voices.
    float ChannelVolume() const;

    /// Effect prototypes by name; each voice gets a copy.
    std::map<std::string, std::unique_ptr<AudioEffect>> Effects;
    /// The sound's own volume factor, animated by fades (tweens bind &MaxVolume).
    float MaxVolume = 1.0f;
    std::vector<std::unique_ptr<Voice>> Voices;
    FMODSound* asset = nullptr;
    std::string Name;
    std::string path;
    bool AutoPlay = false;
    /// Loop count of each voice: -1 forever, 0 plays once, 1 repeats once, ...
    int Loop = 1;
    AudioCmp* owner = nullptr;
    /// 0 music, 1 effects, 2 pause sounds (not placed in 3D, plays while the game is paused).
    int Type = 1;
};
