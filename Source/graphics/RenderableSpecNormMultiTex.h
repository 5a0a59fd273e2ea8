#pragma once

#include "graphics/LayeredSurface.h"
#include "graphics/PooledRenderable.h"
#include "graphics/UVMultipliers.h"

/// Lit scenery like RenderableSpecNorm with two more colour textures blended in by the weights
/// alphaText2 and alphaText3, which gameplay and tweens animate.
class RenderableSpecNormMultiTex : public PooledRenderable<RenderableSpecNormMultiTex>,
                                   public LayeredSurface,
                                   public UVMultipliers
{
public:
    static constexpr const char* TypeName = "RenderableSpecNormMultiTex";

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);


    enum Uniform
    {
        OutputMode, MV, P, NormalMatrix3x3, Ka, Kd, Ks, ShininessLoc, MultiplyWidthUV, MultiplyHeightUV,
        TextureData, SpecTextureData, SpecColTextureData, NormTextureData, AlphaText2, AlphaText3, Texture2Data,
        Texture3Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];
};
