#pragma once

#include "graphics/PhongColours.h"
#include "graphics/RenderableBase.h"
#include "graphics/SurfaceMaps.h"
#include "graphics/WeightedLayers.h"
#include "objects/PooledComponent.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// Lit scenery like RenderableSpecNorm with two more colour textures blended in by the weights
/// alphaText2 and alphaText3, which gameplay and tweens animate.
class RenderableSpecNormMultiTex : public PooledComponent<RenderableSpecNormMultiTex, RenderableBase>,
                                   public PhongColours,
                                   public SurfaceMaps,
                                   public WeightedLayers
{
public:
    static constexpr const char* TypeName = "RenderableSpecNormMultiTex";

    ~RenderableSpecNormMultiTex() override = default;

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    void GetUniformLocations() override { LookUpLocations(UniformNames, UniformCount, locations); }
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);

    float GetWidthMultiplier() const { return widthMultiplier; }
    float GetHeightMultiplier() const { return heightMultiplier; }
    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const { return FindLocation(UniformNames, UniformCount, locations, name); }

    float DefaultWidth = 0.0f;
    float DefaultHeight = 0.0f;

    enum Uniform
    {
        OutputMode, MV, P, NormalMatrix3x3, Ka, Kd, Ks, ShininessLoc, MultiplyWidthUV, MultiplyHeightUV,
        TextureData, SpecTextureData, SpecColTextureData, NormTextureData, AlphaText2, AlphaText3, Texture2Data,
        Texture3Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    float widthMultiplier = 1.0f;
    float heightMultiplier = 1.0f;
    int locations[UniformCount] = {};
};
