#pragma once

#include <mutex>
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

/// Held around every libsndfile open: a failed open writes the library's one process-wide error text, and the
/// loader and update threads open files at once.
std::mutex& SoundFileOpenLock();
