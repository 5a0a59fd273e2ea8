#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledComponent.h"
#include "platform/SoundDevice.h"

#include <glm/vec3.hpp>

#include <string>

/// A reverb zone of the level: a sphere at Pos whose preset is heard in full within MinDistance and fades
/// out by MaxDistance; the zones around the listener blend into one reverb.
class ReverbCmp : public PooledComponent<ReverbCmp>
{
public:
    static constexpr const char* TypeName = "ReverbCmp";
    /// Written in this order; read in any order. No editor text.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Vec3("Pos", &ReverbCmp::Pos);
        fields.Float("MaxDistance", &ReverbCmp::MaxDistance);
        fields.Float("MinDistance", &ReverbCmp::MinDistance);
        fields.String("Preset", &ReverbCmp::Preset);
    }

    /// Joins the AudioManager's list and places the zone with the preset's properties.
    void Init() override;
    /// Releases the zone and leaves the list.
    void Terminate() override;
    void Update(float) override {}
    /// Reads the fields; a "Preset" read takes that preset's properties (GENERIC's when the name is unknown).
    void Deserialize(Serializer& reader) override;

    ReverbZoneHandle zone;
    ReverbProperties properties;
    glm::vec3 Pos{0.0f};
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    std::string Preset;

private:
    bool joined = false;
};
