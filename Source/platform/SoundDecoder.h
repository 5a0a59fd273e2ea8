#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Reads a sound file a piece at a time, mixed down to mono 16-bit frames, so a long file is never held whole.
/// One decoder keeps one read position: every voice of a streamed sound has its own.
class SoundDecoder
{
public:
    SoundDecoder() = default;
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    /// Opens a WAV, OGG, MP3 or other libsndfile format; false when it cannot or the file has no frames.
    bool Open(const std::string& path);
    bool IsOpen() const { return file != nullptr; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    /// Length of the file in frames.
    std::size_t FrameCount() const { return frames; }

    /// Appends up to maxFrames mono frames from the read position; fewer (0 at the end) when the file ends.
    std::size_t Read(std::vector<short>& out, std::size_t maxFrames);
    /// Moves the read position to the frame; false when the format cannot seek there.
    bool Seek(std::size_t frame);

private:
    void* file = nullptr; // SNDFILE*, kept out of this header
    int sampleRate = 0;
    int channels = 0;
    bool mpeg = false;
    std::size_t frames = 0;
    std::vector<short> interleaved; // reused between reads
};
