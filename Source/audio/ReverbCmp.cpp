#include "audio/ReverbCmp.h"

#include "audio/AudioManager.h"
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "objects/Serializer.h"

void ReverbCmp::Init()
{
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

void ReverbCmp::Destroy() { ReturnToPool(this); }

void ReverbCmp::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        if (tag == "Pos")
            ComponentFields::ReadVec3(reader, Pos);
        else if (tag == "MinDistance")
            ComponentFields::ReadFloat(reader, MinDistance);
        else if (tag == "MaxDistance")
            ComponentFields::ReadFloat(reader, MaxDistance);
        else if (tag == "Preset")
        {
            ComponentFields::ReadString(reader, Preset);
            if (AudioManager* audio = AudioManager::Get())
                properties = audio->GetReverbPreset(Preset);
        }
    });
}

void ReverbCmp::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, TypeName);
    w.Vec3("Pos", Pos);
    w.Float("MaxDistance", MaxDistance);
    w.Float("MinDistance", MinDistance);
    w.String("Preset", Preset);
}
