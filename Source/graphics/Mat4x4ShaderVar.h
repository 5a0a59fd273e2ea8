#pragma once

#include "graphics/ShaderVar.h"

/// A 4x4 matrix uniform: only declared here, the renderable sets its standard matrices itself.
class Mat4x4ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override {}
    void Serialize(Deserializer&) override {}
};
