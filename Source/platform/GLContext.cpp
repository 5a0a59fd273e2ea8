#include "platform/GLContext.h"

#include "platform/PlatformWindow.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Main thread only, like every GL call.
int liveContexts = 0;
std::vector<SDL_Window*> orphanWindows;

SDL_Window* Native(PlatformWindow& window)
{
    return static_cast<SDL_Window*>(window.NativeHandle());
}

void SetContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Xvfb and Mesa visuals offer 24 depth bits; all world depth lives in the G-buffer anyway.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

void* CreateOn(SDL_Window* window)
{
    if (!window)
        return nullptr;
    SetContextAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context)
        ++liveContexts;
    return context;
}
}

void* CreateGLContext(PlatformWindow& window)
{
    if (!window.IsOpen())
        return nullptr;
    return CreateOn(Native(window));
}

bool MakeGLContextCurrent(PlatformWindow& window, void* context)
{
    return SDL_GL_MakeCurrent(Native(window), static_cast<SDL_GLContext>(context)) == 0;
}

void DeleteGLContext(void* context)
{
    if (!context)
        return;
    if (SDL_GL_GetCurrentContext() == context)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (--liveContexts > 0)
        return;
    for (SDL_Window* window : orphanWindows)
        SDL_DestroyWindow(window);
    orphanWindows.clear();
}

void SwapWindowBuffers(PlatformWindow& window)
{
    SDL_GL_SwapWindow(Native(window));
}

const char* GLContextError()
{
    return SDL_GetError();
}

GLContextResult LoadGLFunctions(int major, int minor)
{
    if (!SDL_GL_GetCurrentContext())
        return GLContextResult::NoContext;
    glewExperimental = GL_TRUE;
    const GLenum error = glewInit();
    // GLEW loads and checks the GL entry points first and only then asks GLX for the current display, for
    // its GLX extensions; a context SDL made through EGL (its offscreen or Wayland driver) has none, yet
    // its GL functions are loaded all the same, and the engine needs no GLX extension.
    if (error != GLEW_OK && !(error == GLEW_ERROR_NO_GLX_DISPLAY && glGetString(GL_VERSION)))
    {
        // The box says only that it failed; GLEW's own reason goes to the trace.
        std::fprintf(stderr, "glewInit: %s\n", reinterpret_cast<const char*>(glewGetErrorString(error)));
        return GLContextResult::GlewFailed;
    }
    // glewInit asks for the extension string the old way, which a core context answers with an error.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    std::string version = "GL_VERSION_" + std::to_string(major) + "_" + std::to_string(minor);
    if (!glewIsSupported(version.c_str()))
        return GLContextResult::VersionUnsupported;
    return GLContextResult::Ok;
}

void RaiseGLWindow(PlatformWindow& window)
{
    if (!window.IsOpen())
        return;
    SDL_RaiseWindow(Native(window));
    SDL_SetWindowInputFocus(Native(window));
}

void* CreateHiddenGLWindow(int width, int height)
{
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SetContextAttributes();
    return SDL_CreateWindow("ostrel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void* CreateHiddenGLContext(void* hiddenWindow)
{
    return CreateOn(static_cast<SDL_Window*>(hiddenWindow));
}

bool MakeHiddenGLContextCurrent(void* hiddenWindow, void* context)
{
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(hiddenWindow), static_cast<SDL_GLContext>(context)) == 0;
}

void DestroyHiddenGLWindow(void* window)
{
    if (window)
        ReleaseWindowWhenContextsAreGone(static_cast<SDL_Window*>(window));
}

void ReleaseWindowWhenContextsAreGone(SDL_Window* window)
{
    if (liveContexts > 0)
    {
        orphanWindows.push_back(window);
        return;
    }
    SDL_DestroyWindow(window);
}
