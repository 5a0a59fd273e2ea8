#pragma once

#include "objects/Asset.h"
#include "platform/SoundFile.h"

#include <string>

/// The sound asset: its file from the sound folder, decoded into samples on the loading thread.
/// The sound device takes the samples from here once it exists.
class FMODSound : public Asset
{
public:
    explicit FMODSound(const std::string& name);

    /// True when the file was read and decoded.
    bool IsLoaded() const { return loaded; }
    const SoundSamples& GetSamples() const { return samples; }

private:
    SoundSamples samples;
    bool loaded = false;
};
