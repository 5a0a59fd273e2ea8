/*
 * Decodes a whole sound file into memory through libsndfile and owns the mutex that guards the
 * opening of such files.
 */
#include "platform/SoundFile.h"

#include "platform/Paths.h"

#include <sndfile.h>

#include <mutex>

std::mutex& SoundFileOpenLock()
{
    static std::mutex lock;
    return lock;
}

bool ReadSoundFile(const std::string& path, SoundSamples& out)
{
    out = SoundSamples{};
    SF_INFO info{};
    SNDFILE* file = nullptr;
    {
        std::lock_guard<std::mutex> lock(SoundFileOpenLock());
        file = sf_open(NativePath(path).c_str(), SFM_READ, &info);
    }
    if (!file)
        return false;
    bool ok = info.channels > 0 && info.frames >= 0;
    if (ok)
    {
        out.channels = info.channels;
        out.sampleRate = info.samplerate;
        out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        // The header's frame count sizes the buffer, but fewer frames may decode, so the second
        // resize cuts off the unread tail.
        const sf_count_t read = sf_readf_short(file, out.samples.data(), info.frames);
        out.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    }
    sf_close(file);
    return ok;
}
