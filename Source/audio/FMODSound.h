#pragma once

#include "objects/Asset.h"
#include "platform/SoundDevice.h"
#include "platform/SoundFile.h"

#include <mutex>
#include <string>

/// The sound asset: its file from the sound folder, decoded on the loader thread and handed to the sound
/// device. A sound longer than StreamSeconds (the music cues and long ambiences) is streamed: only its first
/// chunks are decoded here and every voice reads the rest from the file as it plays. A file that cannot be
/// opened gives an asset without a buffer (its voices never play).
class FMODSound : public Asset
{
public:
    /// Sounds longer than this are streamed; the effects, all shorter, are decoded whole.
    static constexpr float StreamSeconds = 2.5f;

    explicit FMODSound(const std::string& name);
    /// Stops the voices that play it and frees its buffer.
    ~FMODSound() override;

    /// True when the file was read and decoded (its first chunks when streamed).
    bool IsLoaded() const { return loaded; }
    bool IsStreamed() const { return streamed; }
    /// The device buffer, made on first use when the device opened after the file was read; null when none.
    SoundBuffer GetBuffer();
    /// Length of the decoded sound in seconds, and in sample frames.
    float GetSeconds() const { return seconds; }
    std::size_t GetFrameCount() const { return frames; }

private:
    std::mutex bufferMutex;
    SoundSamples samples;
    SoundBuffer buffer;
    float seconds = 0.0f;
    std::size_t frames = 0;
    bool loaded = false;
    bool streamed = false;
    std::string path;
    std::vector<short> firstFrames; // a streamed sound's start (mono) until the device takes it
};
