#pragma once

#include "graphics/MultiTexRenderable.h"
#include "graphics/PhongColours.h"

/// A mesh with three colour textures and a Phong-style material, with the view-space matrices and a depth-only
/// output mode for shadow maps.
class RenderableMultiTexLight : public MultiTexRenderable<RenderableMultiTexLight>, public PhongColours
{
public:
    static constexpr const char* TypeName = "RenderableMultiTexLight";

    void SetUniforms(Camera* camera, bool depthPass) override;
    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);

    enum Uniform
    {
        OutputMode, MVP, MV, NormalMatrix, Ka, Kd, Ks, ShininessLoc, TextureData, Texture1Data, Texture2Data,
        UniformCount
    };
    static const char* const UniformNames[UniformCount];
};
