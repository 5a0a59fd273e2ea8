/*
 * Uploads to the program that is current at the call, so the owning program must be made current
 * first.
 */
#include "graphics/FloatShaderVar.h"

#include "objects/Deserializer.h"

#include <GL/glew.h>

void FloatShaderVar::Upload()
{
    glUniform1f(location, value);
}

void FloatShaderVar::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("float");
    writer.WriteStringAttribute("name", name);
    writer.WriteFloatAttribute("float", value);
}
