#pragma once

#include "graphics/ShaderVar.h"

/// A uniform of a float, element "float" in a shader-data file.
class FloatShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override;
    void Serialize(Deserializer& writer) override;

    float value = 0.0f;
};
