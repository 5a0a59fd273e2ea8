#pragma once

#include "core/ISystem.h"
#include "platform/SoundDevice.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioCmp;
class AudioEffect;
class AudioEffectCreator;
class ReverbCmp;

/// Listener 0 of the sound system: where the player hears from.
struct AudioListener
{
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// Prints "FMOD error! (n) text" to standard output when the device result is not 0.
void CheckFmodResult(int result);

/// The sound system: opens the sound device with its three channel groups ("music", "effects",
/// "pause_sounds"), keeps the master, music and effects volumes, pauses the game's sound with the game,
/// places the listener at the camera, holds the reverb presets and the audio-effect creators, and updates
/// every AudioCmp each frame.
class AudioManager : public ISystem
{
public:
    /// The one instance, or null.
    static AudioManager* Get();
    /// Opens the device (silent when there is none) and sets the 3D settings.
    AudioManager();
    /// Deletes the creators, empties the lists and closes the device.
    ~AudioManager() override;

    /// Registers the "AudioCmp" and "ReverbCmp" creators, copies the volumes from the Engine's options,
    /// registers the "Reverb" effect and fills the preset table.
    void Init() override;
    /// Follows the Engine's paused flag with the music and effects groups, updates every AudioCmp, then the
    /// device. Runs also while the game is paused.
    void Update(float dt) override;
    std::string GetName() const override { return "AudioManager"; }

    /// Mutes or unmutes all three groups, the pause sounds too.
    void SetMute(bool mute);
    /// Places listener 0 at position facing forward, with up made square to it; main thread, every frame.
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
    /// A copy of the named preset; a name not in the table (exact case) shows a box and gives "GENERIC".
    ReverbProperties GetReverbPreset(const std::string& name);
    /// A new effect (voice null) from the creator of that name; null with a box when there is none.
    AudioEffect* CreateAudioEffect(const std::string& name);
    /// Registers a creator unless the name is taken; false when refused (the caller keeps it).
    bool AddAudioEffectCreator(const std::string& name, AudioEffectCreator* creator);

    void AddAudioComponent(AudioCmp* component);
    void RemoveAudioComponent(AudioCmp* component);
    void AddReverbZone(ReverbCmp* component);
    void RemoveReverbZone(ReverbCmp* component);

    const AudioListener& GetListener() const { return listener; }
    /// True while the music and effects groups are held paused for the game's pause.
    bool GroupsPaused() const { return pausedByEngine; }
    bool HasDevice() const { return deviceOpen; }

    std::vector<ReverbCmp*> ReverbZones;
    std::vector<AudioCmp*> AudioComponents;
    std::map<std::string, ReverbProperties> Presets;
    std::map<std::string, std::unique_ptr<AudioEffectCreator>> EffectCreators;

    /// Volumes 0 to 1, read by every voice on every update and written directly by the menus.
    float MasterVolume = 0.8f;
    float MusicVolume = 0.8f;
    float EffectsVolume = 0.8f;

    int driverCount = 0;
    std::string driverName;

private:
    void FollowEnginePause();

    AudioListener listener;
    bool pausedByEngine = false;
    bool deviceOpen = false;
};
