#include "graphics/GLErrorCheck.h"

#include <GL/glew.h>

GLErrorCheck::GLErrorCheck()
{
    DrainErrors();
}

bool GLErrorCheck::Passed()
{
    return !DrainErrors();
}

bool GLErrorCheck::DrainErrors()
{
    // GL keeps one flag per error kind; a lost context can report errors forever, so the drain is bounded.
    bool found = false;
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
        found = true;
    return found;
}
