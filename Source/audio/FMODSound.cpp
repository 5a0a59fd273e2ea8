#include "audio/FMODSound.h"

#include "platform/MessageBox.h"

FMODSound::FMODSound(const std::string& name) : Asset(SoundAsset, name)
{
    const std::string path = AssetFolder(SoundAsset) + name;
    loaded = ReadSoundFile(path, samples);
    if (!loaded)
        ShowMessageBox(" Sound Loading Error", "Could not load the sound: " + path);
}
