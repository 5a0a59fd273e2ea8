#include "platform/PlatformWindow.h"

#include "platform/GLContext.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace
{
// Left to itself, SDL falls back to its offscreen driver when no display answers: the game would then run in a
// window nobody sees, on an EGL context. Only a desktop's drivers count, unless SDL_VIDEODRIVER names one.
constexpr const char* DesktopDrivers = "x11,wayland";
// An X server that has just lost its last client resets and refuses connections for a moment; a game started
// then (a test run's next game, a session's first) tries again before giving up.
constexpr int DisplayAttempts = 15;
constexpr Uint32 DisplayRetryMilliseconds = 200;

bool StartDesktopVideo()
{
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, DesktopDrivers);
    for (int attempt = 1;; ++attempt)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
            return true;
        if (attempt == DisplayAttempts)
            break;
        SDL_Delay(DisplayRetryMilliseconds);
    }
    std::fprintf(stderr, "No display: %s\n", SDL_GetError());
    return false;
}
}

PlatformWindow::PlatformWindow(const std::string& title, int x, int y, int width, int height)
{
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", title.c_str(), 0);   // the window class, as X11 sees it
    videoStarted = StartDesktopVideo();
    if (!videoStarted)
        return;
    // The pixel format is fixed when an X11 window is made, so it is asked for here.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // One extra hold on the GL driver for the whole process, so that closing a window never unloads it.
    static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverHeld;
    window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // The game reads keys, never composed text: no input method should sit between the keyboard and it.
    SDL_StopTextInput();
}

PlatformWindow::~PlatformWindow()
{
    // SDL video stays up for the rest of the process: stopping it unloads the GL driver under anything
    // that still holds GL state, and the next window would start it again anyway.
    if (window)
        ReleaseWindowWhenContextsAreGone(window);
}

std::uint32_t PlatformWindow::Id() const
{
    return window ? SDL_GetWindowID(window) : 0;
}

void PlatformWindow::SetBordered(bool bordered)
{
    SDL_SetWindowBordered(window, bordered ? SDL_TRUE : SDL_FALSE);
}

bool PlatformWindow::IsBordered() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) == 0;
}

void PlatformWindow::SetClientSize(int width, int height)
{
    SDL_SetWindowSize(window, width, height);
}

void PlatformWindow::GetClientSize(int& width, int& height) const
{
    SDL_GetWindowSize(window, &width, &height);
}

void PlatformWindow::GetClientPosition(int& x, int& y) const
{
    SDL_GetWindowPosition(window, &x, &y);
}

void PlatformWindow::MoveFrameTo(int x, int y)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = 0;
    SDL_SetWindowPosition(window, x + left, y + top);
}

void PlatformWindow::Show()
{
    SDL_ShowWindow(window);
}

bool PlatformWindow::HasInputFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void PlatformWindow::SetCursorShown(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(shown ? SDL_FALSE : SDL_TRUE);
}

bool PlatformWindow::IsCursorShown() const
{
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void PlatformWindow::WarpCursor(int x, int y)
{
    if (!SDL_GetRelativeMouseMode())
        SDL_WarpMouseInWindow(window, x, y);
}

void PlatformWindow::GetCursorClientPosition(int& x, int& y) const
{
    if (SDL_GetRelativeMouseMode())
    {
        // SDL keeps the relative-mode cursor inside the window.
        SDL_GetMouseState(&x, &y);
        return;
    }
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    x = globalX - windowX;
    y = globalY - windowY;
}

void PlatformWindow::GetDesktopSize(int& width, int& height)
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
    }
}
