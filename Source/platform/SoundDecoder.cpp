#include "platform/SoundDecoder.h"

#include "platform/Paths.h"
#include "platform/SoundFile.h"

#include <sndfile.h>

#include <algorithm>

namespace
{
SNDFILE* Handle(void* file) { return static_cast<SNDFILE*>(file); }
}

SoundDecoder::~SoundDecoder()
{
    if (file)
        sf_close(Handle(file));
}

bool SoundDecoder::Open(const std::string& path)
{
    if (file)
        sf_close(Handle(file));
    file = nullptr;
    SF_INFO info{};
    {
        std::lock_guard<std::mutex> lock(SoundFileOpenLock());
        file = sf_open(NativePath(path).c_str(), SFM_READ, &info);
    }
    if (!file)
        return false;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0)
    {
        sf_close(Handle(file));
        file = nullptr;
        return false;
    }
    mpeg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    sampleRate = info.samplerate;
    channels = info.channels;
    frames = static_cast<std::size_t>(info.frames);
    return true;
}

std::size_t SoundDecoder::Read(std::vector<short>& out, std::size_t maxFrames)
{
    if (!file || maxFrames == 0)
        return 0;
    interleaved.resize(maxFrames * static_cast<std::size_t>(channels));
    const sf_count_t read = sf_readf_short(Handle(file), interleaved.data(), sf_count_t(maxFrames));
    if (read <= 0)
        return 0;
    // 3D voices pan only mono data, as whole buffers are mixed down too.
    const std::size_t count = static_cast<std::size_t>(read);
    out.reserve(out.size() + count);
    for (std::size_t frame = 0; frame < count; ++frame)
    {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[frame * std::size_t(channels) + std::size_t(c)];
        out.push_back(static_cast<short>(sum / channels));
    }
    return count;
}

bool SoundDecoder::Seek(std::size_t frame)
{
    if (!file)
        return false;
    if (!mpeg || frame == 0)
        return sf_seek(Handle(file), sf_count_t(frame), SEEK_SET) == sf_count_t(frame);
    // An MP3 frame leans on the bits of the ones before it: a jump into the middle decodes garbage for a
    // moment, so decode from the start up to the frame instead.
    if (sf_seek(Handle(file), 0, SEEK_SET) != 0)
        return false;
    std::vector<short> skipped;
    for (std::size_t left = frame; left > 0;)
    {
        skipped.clear();
        const std::size_t got = Read(skipped, std::min<std::size_t>(left, 4096));
        if (got == 0)
            return false;
        left -= got;
    }
    return true;
}
