/*
 * Sends two floats to a uniform of the program in use, and writes them out under the variable's
 * name.
 */
#include "graphics/Vec2ShaderVar.h"

#include "objects/Deserializer.h"

#include <GL/glew.h>

void Vec2ShaderVar::Upload()
{
    glUniform2f(location, x, y);
}

void Vec2ShaderVar::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("vec2");
    writer.WriteStringAttribute("name", name);
    writer.WriteFloatAttribute("X", x);
    writer.WriteFloatAttribute("Y", y);
}
