#include "audio/FMODSound.h"

#include "platform/MessageBox.h"

FMODSound::FMODSound(const std::string& name) : Asset(SoundAsset, name)
{
    const std::string path = AssetFolder(SoundAsset) + name;
    loaded = ReadSoundFile(path, samples);
    if (!loaded)
    {
        // Built as a string: a long path is reported whole.
        ShowMessageBox(" Sound Loading Error", path + ": Impossible to open the file :(", MessageBoxIcon::Error);
        return;
    }
    if (samples.channels > 0 && samples.sampleRate > 0)
    {
        frames = samples.samples.size() / size_t(samples.channels);
        seconds = float(frames) / float(samples.sampleRate);
    }
    GetBuffer();
}

FMODSound::~FMODSound() { SoundDevice::Instance().ReleaseBuffer(buffer); }

SoundBuffer FMODSound::GetBuffer()
{
    std::lock_guard<std::mutex> lock(bufferMutex);
    if (buffer.IsNull() && loaded && !samples.samples.empty() &&
        SoundDevice::Instance().CreateBuffer(samples.samples, samples.channels, samples.sampleRate, buffer) ==
            SoundOk)
        samples.samples = std::vector<short>(); // the device holds the data now
    return buffer;
}
