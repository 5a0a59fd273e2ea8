#pragma once

#include "platform/SoundDevice.h"

class Voice;

/// What Sound::Play hands out: a voice reached by its channel's generation. Once the voice has ended,
/// stopped or been dropped, the handle is stale: every call does nothing and Get gives null. Keep handles,
/// never the Voice pointer.
class VoiceHandle
{
public:
    VoiceHandle() = default;
    VoiceHandle(Voice* voice, ChannelHandle channel) : voice(voice), channel(channel) {}

    /// True when Play made a voice (also one the device gave no channel to); false for the null handle.
    explicit operator bool() const { return voice != nullptr; }
    /// The voice while it lives, else null. Use it at once; do not keep it.
    Voice* Get() const;
    /// Whether the voice's channel plays (a paused one counts as playing).
    bool IsPlaying() const;
    bool IsPaused() const;
    void Pause() const;
    void Resume() const;
    /// Stops the channel; the voice leaves its sound at the sound's next update.
    void Stop() const;
    ChannelHandle GetChannel() const { return channel; }

private:
    Voice* voice = nullptr;
    ChannelHandle channel;
};
