#pragma once

#include "graphics/ColourLayers.h"
#include "graphics/PhongColours.h"
#include "graphics/RenderableBase.h"
#include "objects/PooledComponent.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// A mesh with three colour textures and a Phong-style material, with the view-space matrices and a depth-only output mode for shadow maps.
class RenderableMultiTexLight : public PooledComponent<RenderableMultiTexLight, RenderableBase>,
                                public PhongColours,
                                public ColourLayers
{
public:
    static constexpr const char* TypeName = "RenderableMultiTexLight";

    ~RenderableMultiTexLight() override = default;

    void Init() override { CommonInit(false); }
    void Terminate() override;
    void Update(float dt) override;

    void GetUniformLocations() override { LookUpLocations(UniformNames, UniformCount, locations); }
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);

    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const { return FindLocation(UniformNames, UniformCount, locations, name); }


    enum Uniform
    {
        OutputMode, MVP, MV, NormalMatrix, Ka, Kd, Ks, ShininessLoc, TextureData, Texture1Data, Texture2Data,
        UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    int locations[UniformCount] = {};
};
