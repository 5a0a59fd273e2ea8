/*
 * Ties a component's fields to a reverb zone on the sound device: Deserialize turns the preset
 * name into properties, Init creates the zone from them, and Terminate gives it back.
 */
#include "audio/ReverbCmp.h"

#include "audio/AudioManager.h"

void ReverbCmp::Init()
{
    // The joined flag keeps a repeated Init from listing the component twice, while the device
    // zone is released and made afresh each time.
    if (AudioManager* audio = AudioManager::Get(); audio && !joined)
    {
        audio->AddReverbZone(this);
        joined = true;
    }
    SoundDevice& device = SoundDevice::Instance();
    device.ReleaseReverbZone(zone);
    device.CreateReverbZone(zone);
    device.SetReverbZoneAttributes(zone, Pos, MinDistance, MaxDistance);
    device.SetReverbZoneProperties(zone, properties);
}

void ReverbCmp::Terminate()
{
    SoundDevice::Instance().ReleaseReverbZone(zone);
    zone = ReverbZoneHandle{};
    if (AudioManager* audio = AudioManager::Get(); audio && joined)
        audio->RemoveReverbZone(this);
    joined = false;
}

void ReverbCmp::Deserialize(Serializer& reader)
{
    // A zone whose file names no preset keeps the GENERIC character it was made with.
    const std::string before = Preset;
    Preset.clear();
    FieldsOf<ReverbCmp>().Read(*this, reader);
    if (Preset.empty())
    {
        Preset = before;
        return;
    }
    if (AudioManager* audio = AudioManager::Get())
        properties = audio->GetReverbPreset(Preset);
}
