/*
 * Sends three floats to a uniform of the program in use, and writes them out under the variable's
 * name.
 */
#include "graphics/Vec3ShaderVar.h"

#include "objects/Deserializer.h"

#include <GL/glew.h>

void Vec3ShaderVar::Upload()
{
    glUniform3f(location, x, y, z);
}

void Vec3ShaderVar::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("vec3");
    writer.WriteStringAttribute("name", name);
    writer.WriteFloatAttribute("X", x);
    writer.WriteFloatAttribute("Y", y);
    writer.WriteFloatAttribute("Z", z);
}
