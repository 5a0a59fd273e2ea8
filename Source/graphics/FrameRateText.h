#pragma once

#include "objects/PooledComponent.h"

/// Shows the frame-rate text while its object lives, as the F3 key would: a level that wants the
/// frame rate on from its first frame carries it as an empty "FrameRateText" element.
class FrameRateText : public PooledComponent<FrameRateText>
{
public:
    static constexpr const char* TypeName = "FrameRateText";

    /// Switches the renderer's frame-rate text on.
    void Init() override;
    /// Switches it off again, so the next level starts as the renderer does.
    void Terminate() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer& writer) override;

private:
    bool switchedOn = false;
};
