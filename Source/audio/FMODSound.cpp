#include "audio/FMODSound.h"

#include "platform/MessageBox.h"
#include "platform/SoundDecoder.h"

FMODSound::FMODSound(const std::string& name) : Asset(SoundAsset, name), path(AssetFolder(SoundAsset) + name)
{
    SoundDecoder decoder;
    if (decoder.Open(path) && float(decoder.FrameCount()) > StreamSeconds * float(decoder.SampleRate()))
    {
        // Long: only the first chunks now, so loading and memory stay small however long the music is.
        decoder.Read(firstFrames, SoundDevice::StreamChunkFrames * SoundDevice::StreamBufferCount);
        loaded = !firstFrames.empty();
        streamed = loaded;
        frames = decoder.FrameCount();
        seconds = float(frames) / float(decoder.SampleRate());
        samples.sampleRate = decoder.SampleRate();
        samples.channels = 1;
    }
    else
    {
        loaded = ReadSoundFile(path, samples);
        if (loaded && samples.channels > 0 && samples.sampleRate > 0)
        {
            frames = samples.samples.size() / size_t(samples.channels);
            seconds = float(frames) / float(samples.sampleRate);
        }
    }
    if (!loaded)
    {
        // Built as a string: a long path is reported whole.
        ShowMessageBox(" Sound Loading Error", path + ": Impossible to open the file :(", MessageBoxIcon::Error);
        return;
    }
    GetBuffer();
}

FMODSound::~FMODSound() { SoundDevice::Instance().ReleaseBuffer(buffer); }

SoundBuffer FMODSound::GetBuffer()
{
    std::lock_guard<std::mutex> lock(bufferMutex);
    if (!buffer.IsNull() || !loaded)
        return buffer;
    SoundDevice& device = SoundDevice::Instance();
    // The first frames stay here until a device takes them (it may open after the file was read).
    if (streamed && device.CreateStream(path, firstFrames, samples.sampleRate, buffer) == SoundOk)
        firstFrames = std::vector<short>();
    else if (!streamed && !samples.samples.empty() &&
             device.CreateBuffer(samples.samples, samples.channels, samples.sampleRate, buffer) == SoundOk)
        samples.samples = std::vector<short>(); // the device holds the data now
    return buffer;
}
