#pragma once

#include "graphics/PooledRenderable.h"
#include "graphics/TextureSlot.h"

#include <cstddef>
#include <string>

/// The sky: a mesh around the scene with three day and three night textures, three scroll offsets
/// that step at every draw, and the night blend weight night_alpha. Always drawn, never a shadow caster.
class RenderableSkybox : public PooledRenderable<RenderableSkybox>
{
public:
    static constexpr const char* TypeName = "RenderableSkybox";

    RenderableSkybox() { CastShadow = false; }
    void Init() override { CommonInit(false); }
    void Terminate() override;
    /// Forces this frame's draw and swaps in uploaded assets.
    void Update(float dt) override;

    /// Steps the three offsets, then uploads the matrices, offsets, night_alpha and the six textures.
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);
    /// One draw's step: the offset plus the step, or exactly 0 once the sum is greater than 1.
    static float AdvanceOffset(float offset, float step);

    /// Day slots 0..2 ("Texture" is the base's texture, so slot 0 is the second), night slots 3..5.
    TextureSlot& SecondTexture() { return slots[0]; }
    TextureSlot& ThirdTexture() { return slots[1]; }
    TextureSlot& NightTexture() { return slots[2]; }
    TextureSlot& SecondNightTexture() { return slots[3]; }
    TextureSlot& ThirdNightTexture() { return slots[4]; }

    float Offset = 0.0f;
    float Offset2 = 0.0f;
    float Offset3 = 0.0f;
    float OffsetInc = 0.0f;
    float OffsetInc2 = 0.0f;
    float OffsetInc3 = 0.0f;
    float night_alpha = 0.0f;

    enum Uniform
    {
        MV, P, OffsetLoc, Offset2Loc, Offset3Loc, NightAlpha, TextureData, Texture1Data, Texture2Data,
        TextureNightData, TextureNight1Data, TextureNight2Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    TextureSlot slots[5];
};
