#pragma once

#include "graphics/ShaderVar.h"

#include <string>

class Texture;

/// A sampler uniform bound to a texture asset, which it holds by a counted reference under its file name.
/// Each upload takes the next texture unit of the current draw.
class TextureShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;
    ~TextureShaderVar() override;

    /// Requests the texture; until it is loaded the variable binds the default texture.
    void SetTexture(const std::string& fileName);
    void Upload() override;
    void Serialize(Deserializer& writer) override;

    /// Starts the texture units of a draw again from 0.
    static void ResetTextureUnits() { nextUnit = 0; }
    static int NextTextureUnit() { return nextUnit; }

    Texture* texture = nullptr;
    std::string fileName;

private:
    void SwapInLoadedTexture();

    static int nextUnit;
};
