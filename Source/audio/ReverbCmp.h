#pragma once

#include "objects/Component.h"
#include "platform/SoundDevice.h"

#include <glm/vec3.hpp>

#include <string>

/// A reverb zone of the level: a sphere at Pos whose preset is heard in full within MinDistance and fades
/// out by MaxDistance; the zones around the listener blend into one reverb.
class ReverbCmp : public Component
{
public:
    static constexpr const char* TypeName = "ReverbCmp";

    /// Joins the AudioManager's list and places the zone with the preset's properties.
    void Init() override;
    /// Releases the zone and leaves the list.
    void Terminate() override;
    void Destroy() override;
    void Update(float) override {}
    /// Reads "Pos", "MinDistance", "MaxDistance" and "Preset" in any order.
    void Deserialize(Serializer& reader) override;
    /// Writes "Pos", "MaxDistance", "MinDistance" and "Preset".
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return new ReverbCmp(); }
    const char* GetTypeName() const override { return TypeName; }

    ReverbZoneHandle zone;
    ReverbProperties properties;
    glm::vec3 Pos{0.0f};
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    std::string Preset;

private:
    bool joined = false;
};
