/*
 * Sends an int uniform to the program in use, so that program must be bound first.
 */
#include "graphics/IntShaderVar.h"

#include "objects/Deserializer.h"

#include <GL/glew.h>

void IntShaderVar::Upload()
{
    glUniform1i(location, value);
}

void IntShaderVar::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("int");
    writer.WriteStringAttribute("name", name);
    writer.WriteIntAttribute("int", value);
}
