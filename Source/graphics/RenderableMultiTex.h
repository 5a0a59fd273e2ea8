#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/RenderableBase.h"
#include "graphics/TextureSlot.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

/// A mesh with three colour textures that its shaders combine; only the combined transformation and the three samplers are set, in both passes alike.
class RenderableMultiTex : public RenderableBase
{
public:
    ~RenderableMultiTex() override = default;

    void Init() override { CommonInit(false); }
    void Terminate() override;
    void Destroy() override { ReturnToPool(this); }
    void Update(float dt) override;
    void Deserialize(Serializer& reader) override;
    /// Written under its own class name, so reading the file back makes the same class.
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return new RenderableMultiTex(); }
    const char* GetTypeName() const override { return "RenderableMultiTex"; }
    std::string GetEditorText() override;

    void GetUniformLocations() override { LookUpLocations(UniformNames, UniformCount, locations); }
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Applies an editor text from the position of its class token (which is skipped unread).
    void ApplyEditorText(const std::string& text, std::size_t position);

    TextureSlot& SecondTexture() { return secondTexture; }
    TextureSlot& ThirdTexture() { return thirdTexture; }
    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const { return FindLocation(UniformNames, UniformCount, locations, name); }

    enum Uniform
    {
        MVP, TextureData, Texture1Data, Texture2Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    TextureSlot secondTexture;
    TextureSlot thirdTexture;
    int locations[UniformCount] = {};
};
