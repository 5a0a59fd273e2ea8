#pragma once

#include "graphics/ShaderVar.h"

/// A 3x3 matrix uniform: only declared here, the renderable sets its standard matrices itself.
class Mat3x3ShaderVar : public ShaderVar
{
public:
    using ShaderVar::ShaderVar;

    void Upload() override {}
    void Serialize(Deserializer&) override {}
};
