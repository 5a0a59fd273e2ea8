#pragma once

#include <string>

struct SDL_Window;

/// A temporary SDL window with an OpenGL 3.3 core context: enough for the frame loop to show and present frames.
class GLWindow
{
public:
    /// Opens the window with that client size at (x, y); IsOpen tells whether it worked.
    GLWindow(const std::string& title, int x, int y, int width, int height);
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;
    /// Deletes the context before the window.
    ~GLWindow();

    bool IsOpen() const { return window != nullptr; }
    /// Creates the 3.3 core context (double-buffered RGBA, depth) and makes it current on the calling thread.
    bool CreateContext();
    bool HasContext() const { return context != nullptr; }
    /// Presents the back buffer.
    void SwapBuffers();
    /// Takes every waiting event off the queue without blocking; true when a quit or close was among them.
    bool PumpEvents();
    /// Shows or hides the mouse cursor.
    static void ShowCursor(bool show);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    SDL_Window* GetSDLWindow() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
};
