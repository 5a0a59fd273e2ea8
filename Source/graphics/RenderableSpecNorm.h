#pragma once

#include "graphics/PhongColours.h"
#include "graphics/PooledRenderable.h"
#include "graphics/SurfaceMaps.h"
#include "graphics/UVMultipliers.h"

/// Lit scenery: a colour texture, a specular map, a specular-colour map and a tangent-space normal map,
/// a Phong-style material, and texture-coordinate multipliers taken from the object's scale at Init.
class RenderableSpecNorm : public PooledRenderable<RenderableSpecNorm>,
                           public PhongColours,
                           public SurfaceMaps,
                           public UVMultipliers
{
public:
    static constexpr const char* TypeName = "RenderableSpecNorm";

    /// Joins the render list, takes the program, finds the Transform, computes the multipliers.
    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);
    /// Objects named with "Rock" but not "Shadow" are saved, and go on, without casting shadows.
    void Serialize(Deserializer& writer) override;

    enum Uniform
    {
        OutputMode, MV, P, NormalMatrix3x3, Ka, Kd, Ks, ShininessLoc, MultiplyWidthUV, MultiplyHeightUV,
        TextureData, SpecTextureData, SpecColTextureData, NormTextureData, UniformCount
    };
    static const char* const UniformNames[UniformCount];
};
