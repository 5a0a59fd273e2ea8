#pragma once

#include "graphics/MultiTexRenderable.h"

/// A mesh with three colour textures that its shaders combine; only the combined transformation and the three
/// samplers are set, in both passes alike.
class RenderableMultiTex : public MultiTexRenderable<RenderableMultiTex>
{
public:
    static constexpr const char* TypeName = "RenderableMultiTex";

    void SetUniforms(Camera* camera, bool depthPass) override;
    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);

    enum Uniform
    {
        MVP, TextureData, Texture1Data, Texture2Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];
};
