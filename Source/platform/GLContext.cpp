#include "platform/GLContext.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <string>

namespace
{
void SetContextAttributes(int major, int minor)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Xvfb and Mesa visuals offer 24 depth bits; all world depth lives in the G-buffer anyway.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}
}

GLContextResult CreateGLContext(void* window, int major, int minor, void** context)
{
    *context = nullptr;
    if (!window)
        return GLContextResult::NoContext;
    SetContextAttributes(major, minor);
    SDL_GLContext created = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!created)
        return GLContextResult::NoContext;
    *context = created;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), created);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        return GLContextResult::GlewFailed;
    // glewInit asks for the extension string the old way, which a core context answers with an error.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    std::string version = "GL_VERSION_" + std::to_string(major) + "_" + std::to_string(minor);
    if (!glewIsSupported(version.c_str()))
        return GLContextResult::VersionUnsupported;
    return GLContextResult::Ok;
}

void DeleteGLContext(void* context)
{
    if (!context)
        return;
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void GetDesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
    {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

void RaiseGLWindow(void* window)
{
    if (!window)
        return;
    SDL_RaiseWindow(static_cast<SDL_Window*>(window));
    SDL_SetWindowInputFocus(static_cast<SDL_Window*>(window));
}

void* CreateHiddenGLWindow(int width, int height)
{
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SetContextAttributes(3, 3);
    return SDL_CreateWindow("ostrel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void DestroyHiddenGLWindow(void* window)
{
    if (window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}
