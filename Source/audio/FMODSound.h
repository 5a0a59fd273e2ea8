#pragma once

#include "objects/Asset.h"
#include "platform/SoundDevice.h"
#include "platform/SoundFile.h"

#include <mutex>
#include <string>

/// The sound asset: its file from the sound folder, decoded on the loader thread and handed to the sound
/// device. A file that cannot be opened gives an asset without a buffer (its voices never play).
class FMODSound : public Asset
{
public:
    explicit FMODSound(const std::string& name);
    /// Stops the voices that play it and frees its buffer.
    ~FMODSound() override;

    /// True when the file was read and decoded.
    bool IsLoaded() const { return loaded; }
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
};
