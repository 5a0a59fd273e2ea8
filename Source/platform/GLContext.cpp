#include "platform/GLContext.h"

#include "platform/PlatformWindow.h"

#include <SDL2/SDL.h>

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
}

void* CreateGLContext(PlatformWindow& window)
{
    if (!window.IsOpen())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(Native(window));
    if (context)
        ++liveContexts;
    return context;
}

bool MakeGLContextCurrent(PlatformWindow& window, void* context)
{
    return SDL_GL_MakeCurrent(Native(window), static_cast<SDL_GLContext>(context)) == 0;
}

void DeleteGLContext(void* context)
{
    if (!context)
        return;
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

void ReleaseWindowWhenContextsAreGone(SDL_Window* window)
{
    if (liveContexts > 0)
    {
        orphanWindows.push_back(window);
        return;
    }
    SDL_DestroyWindow(window);
}
