#pragma once

#include "graphics/ShaderVar.h"

/// A uniform of three floats, element "vec3" in a shader-data file.
class Vec3ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override;
    void Serialize(Deserializer& writer) override;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
