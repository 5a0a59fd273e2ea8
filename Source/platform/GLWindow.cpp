/*
 * Brings up SDL video with one window and, in a second step, a GL context on it, then presents
 * frames and drains events. A failed construction leaves the window null, which CreateContext and
 * SwapBuffers test first. SwapBuffers does nothing until CreateContext has succeeded.
 */
#include "platform/GLWindow.h"

#include <SDL2/SDL.h>

#include <cstdio>

GLWindow::GLWindow(const std::string& title, int x, int y, int width, int height) : width(width), height(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return;
    }
    // SDL picks the window's pixel format when it creates the window, so these attributes have to
    // be set before SDL_CreateWindow, not just before the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window)
    {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        // The destructor quits the subsystems just when a window exists, so this path has to
        // balance the init itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

GLWindow::~GLWindow()
{
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
    {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool GLWindow::CreateContext()
{
    if (!window)
        return false;
    // A repeated call keeps the existing context and merely makes it current again.
    if (!context)
        context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::fprintf(stderr, "SDL GL context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
}

void GLWindow::SwapBuffers()
{
    if (window && context)
        SDL_GL_SwapWindow(window);
}

bool GLWindow::PumpEvents()
{
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            quit = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            quit = true;
    }
    return quit;
}

void GLWindow::ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}
