#pragma once

#include "graphics/ShaderVar.h"

/// A uniform of an int, element "int" in a shader-data file.
class IntShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override;
    void Serialize(Deserializer& writer) override;

    int value = 0;
};
