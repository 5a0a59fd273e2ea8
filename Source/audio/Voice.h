#pragma once

#include "platform/SoundDevice.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>

class AudioEffect;
class Sound;
class Transform;

/// One playing instance of a Sound: a device channel that follows its object's position and the volume
/// rule of its group until it stops. Owned by its Sound; gameplay reaches it through a VoiceHandle.
class Voice
{
public:
    /// Takes a free channel for the sound's buffer with the loop count (below -1 counts as -1), held until
    /// Start, with its place and volume set.
    Voice(Sound& sound, int loop);
    /// Lets the channel sound (after the effects are applied).
    void Start();
    /// Stops the channel and ends the effect instances.
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// The volume and position rule, then every effect instance's Update with 0.
    void Update();
    /// channel volume = MasterVolume x (MusicVolume for music, else EffectsVolume) x MaxVolume;
    /// position = own Transform position + the parent's Transform position (not for pause sounds).
    void ApplyVolumeAndPosition();
    /// Whether the channel plays (false without a channel).
    bool IsPlaying() const;

    ChannelHandle GetChannel() const { return channel; }
    Sound& GetSound() const { return sound; }
    const glm::vec3& GetPosition() const { return position; }

    /// Effect instances by name, copied from the sound's prototypes.
    std::map<std::string, std::unique_ptr<AudioEffect>> Effects;

private:
    ChannelHandle channel;
    Sound& sound;
    glm::vec3 position{0.0f};
    Transform* transform = nullptr;
};
