/*
 * Resolves a variable's name to its location in a program, storing -1 for a null program.
 */
#include "graphics/ShaderVar.h"

#include "graphics/ShaderProgram.h"

int ShaderVar::GetLocation(ShaderProgram* program)
{
    location = program ? program->GetUniformLocation(name) : -1;
    return location;
}
