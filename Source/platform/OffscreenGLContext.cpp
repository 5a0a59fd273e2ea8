#include "platform/OffscreenGLContext.h"

#include "platform/GLContext.h"

#include <SDL2/SDL.h>

OffscreenGLContext::OffscreenGLContext(int width, int height)
{
    window = static_cast<SDL_Window*>(CreateHiddenGLWindow(width, height));
    if (!window)
    {
        error = GLContextError();
        return;
    }
    context = CreateHiddenGLContext(window);
    if (!context)
    {
        error = GLContextError();
        return;
    }
    switch (LoadGLFunctions(3, 3))
    {
    case GLContextResult::Ok:
        valid = true;
        break;
    case GLContextResult::VersionUnsupported:
        error = "OpenGL 3.3 is not supported";
        break;
    default:
        error = "GLEW failed to initialize";
        break;
    }
}

OffscreenGLContext::~OffscreenGLContext()
{
    DeleteGLContext(context);
    // The window goes once no context draws to it; the video subsystem stays up, since quitting and
    // restarting it between contexts in one process reloads the GL library under GLEW.
    DestroyHiddenGLWindow(window);
}

void OffscreenGLContext::MakeCurrent()
{
    if (window && context)
        MakeHiddenGLContextCurrent(window, context);
}
