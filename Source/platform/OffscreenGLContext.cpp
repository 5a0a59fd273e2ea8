#include "platform/OffscreenGLContext.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <string>

OffscreenGLContext::OffscreenGLContext(int width, int height)
{
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            error = SDL_GetError();
            return;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("ostrel offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
    {
        error = SDL_GetError();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        error = SDL_GetError();
        return;
    }
    glewExperimental = GL_TRUE;
    if (const GLenum result = glewInit(); result != GLEW_OK)
    {
        error = std::string("GLEW failed to initialize: ") + reinterpret_cast<const char*>(glewGetErrorString(result));
        return;
    }
    // glewInit asks for the extension string the old way, which a core context answers with an error.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    valid = true;
}

OffscreenGLContext::~OffscreenGLContext()
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window)
        SDL_DestroyWindow(window);
    // The video subsystem stays up: quitting and restarting it between contexts in one process
    // reloads the GL library under GLEW.
}

void OffscreenGLContext::MakeCurrent()
{
    if (window && context)
        SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}
