#pragma once

#include "graphics/PhongColours.h"
#include "graphics/RenderableBase.h"
#include "graphics/SurfaceMaps.h"
#include "objects/PooledComponent.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// Lit scenery: a colour texture, a specular map, a specular-colour map and a tangent-space normal map,
/// a Phong-style material, and texture-coordinate multipliers taken from the object's scale at Init.
class RenderableSpecNorm : public PooledComponent<RenderableSpecNorm, RenderableBase>,
                           public PhongColours,
                           public SurfaceMaps
{
public:
    static constexpr const char* TypeName = "RenderableSpecNorm";

    ~RenderableSpecNorm() override = default;

    /// Joins the render list, takes the program, finds the Transform, computes the multipliers.
    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    void GetUniformLocations() override { LookUpLocations(UniformNames, UniformCount, locations); }
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);
    /// Objects named with "Rock" but not "Shadow" are saved, and go on, without casting shadows.
    void Serialize(Deserializer& writer) override;
    /// The multiplier for a reference size: 1 when the reference is 0, else scale x over it.
    static float UVMultiplier(float reference, float scaleX);

    float GetWidthMultiplier() const { return widthMultiplier; }
    float GetHeightMultiplier() const { return heightMultiplier; }
    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const { return FindLocation(UniformNames, UniformCount, locations, name); }

    float DefaultWidth = 0.0f;
    float DefaultHeight = 0.0f;

    enum Uniform
    {
        OutputMode, MV, P, NormalMatrix3x3, Ka, Kd, Ks, ShininessLoc, MultiplyWidthUV, MultiplyHeightUV,
        TextureData, SpecTextureData, SpecColTextureData, NormTextureData, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    void ComputeMultipliers(bool width, bool height);

    float widthMultiplier = 1.0f;
    float heightMultiplier = 1.0f;
    int locations[UniformCount] = {};
};
