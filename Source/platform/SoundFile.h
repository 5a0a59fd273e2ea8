#pragma once

#include <string>
#include <vector>

/// Decoded samples of one sound file: interleaved 16-bit frames at the file's rate.
struct SoundSamples
{
    int channels = 0;
    int sampleRate = 0;
    std::vector<short> samples;
};

/// Reads and decodes a WAV, OGG or other libsndfile format; false (and empty samples) when it cannot.
bool ReadSoundFile(const std::string& path, SoundSamples& out);
