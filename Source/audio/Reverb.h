#pragma once

#include "audio/AudioEffect.h"

/// The "Reverb" effect: an active voice takes part in the reverb zones, an inactive one plays dry.
class Reverb : public AudioEffect
{
public:
    /// Inactive: the voice's channel sends nothing to the zones. Active: nothing changes.
    void Apply() override;
    /// Reads the element after "Type" (written "Active") from its "bool" attribute.
    void Deserialize(Serializer& reader) override;
    /// Writes "Active" with the "bool" attribute.
    void Serialize(Deserializer& writer) override;
    AudioEffect* NewInstance() override;
    const char* GetTypeName() const override { return "Reverb"; }

    bool Active = true;
};
