#pragma once

#include "graphics/ShaderVar.h"

/// A uniform of two floats, element "vec2" in a shader-data file.
class Vec2ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override;
    void Serialize(Deserializer& writer) override;

    float x = 0.0f;
    float y = 0.0f;
};
