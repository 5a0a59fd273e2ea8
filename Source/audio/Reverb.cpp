#include "audio/Reverb.h"

#include "audio/Voice.h"
#include "objects/ComponentFields.h"
#include "objects/Deserializer.h"
#include "objects/Serializer.h"

void Reverb::Apply()
{
    // A dry voice sends nothing to the zones; its direct sound stays as it is.
    if (!Active && voice)
        SoundDevice::Instance().SetReverbSend(voice->GetChannel(), false);
}

void Reverb::Deserialize(Serializer& reader)
{
    if (reader.Next())
        ComponentFields::ReadBool(reader, Active);
}

void Reverb::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("Active");
    writer.WriteStringAttribute("bool", Active ? "1" : "0");
}

AudioEffect* Reverb::NewInstance()
{
    auto* copy = new Reverb();
    copy->Active = Active;
    return copy;
}
