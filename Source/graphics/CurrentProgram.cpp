/*
 * Remembers the last program id in a file-level variable, which stays right only while program
 * switches go through these functions.
 */
#include "graphics/CurrentProgram.h"

#include <GL/glew.h>

namespace
{
unsigned current = 0;
}

void CurrentProgram::Use(unsigned program)
{
    if (program == current)
        return;
    current = program;
    glUseProgram(program);
}

unsigned CurrentProgram::Get()
{
    return current;
}

void CurrentProgram::Reset()
{
    current = 0;
    glUseProgram(0);
}
