#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/RenderableBase.h"
#include "graphics/TextureSlot.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// Lit scenery: a colour texture, a specular map, a specular-colour map and a tangent-space normal map,
/// a Phong-style material, and texture-coordinate multipliers taken from the object's scale at Init.
class RenderableSpecNorm : public RenderableBase
{
public:
    ~RenderableSpecNorm() override = default;

    /// Joins the render list, takes the program, finds the Transform, computes the multipliers.
    void Init() override;
    void Terminate() override;
    void Destroy() override { ReturnToPool(this); }
    void Update(float dt) override;
    void Deserialize(Serializer& reader) override;
    /// Objects named with "Rock" but not "Shadow" are saved, and go on, without casting shadows.
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return new RenderableSpecNorm(); }
    const char* GetTypeName() const override { return "RenderableSpecNorm"; }
    std::string GetEditorText() override;

    void GetUniformLocations() override { LookUpLocations(UniformNames, UniformCount, locations); }
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Applies an editor text from the position of its class-name token.
    void ApplyEditorText(const std::string& text, std::size_t position);
    /// The multiplier for a reference size: 1 when the reference is 0, else scale x over it.
    static float UVMultiplier(float reference, float scaleX);

    float GetWidthMultiplier() const { return widthMultiplier; }
    float GetHeightMultiplier() const { return heightMultiplier; }
    TextureSlot& SpecularMap() { return specularMap; }
    TextureSlot& SpecularColourMap() { return specularColourMap; }
    TextureSlot& NormalMap() { return normalMap; }
    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const { return FindLocation(UniformNames, UniformCount, locations, name); }

    glm::vec3 Diffuse{0.0f};
    glm::vec3 Ambient{0.0f};
    glm::vec3 Specular{0.0f};
    float Shininess = 0.0f;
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

    TextureSlot specularMap;
    TextureSlot specularColourMap;
    TextureSlot normalMap;
    float widthMultiplier = 1.0f;
    float heightMultiplier = 1.0f;
    int locations[UniformCount] = {};
};
