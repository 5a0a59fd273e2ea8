#include "graphics/CurrentProgram.h"

#include <GL/glew.h>

namespace
{
unsigned int currentProgram = 0;
}

void UseProgram(unsigned int programId)
{
    if (programId == currentProgram)
        return;
    currentProgram = programId;
    glUseProgram(programId);
}

unsigned int CurrentProgramId() { return currentProgram; }

void ResetCurrentProgram()
{
    currentProgram = 0;
    glUseProgram(0);
}
