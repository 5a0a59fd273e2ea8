#pragma once

/// The game window.
class WindowManager
{
public:
    WindowManager() { instance = this; }
    ~WindowManager() { instance = nullptr; }
    /// Switches the window between full screen and windowed.
    void SetFullscreen(bool on) { fullscreen = on; }
    /// Stores the new client size and resizes the window.
    void SetResolution(int w, int h)
    {
        width = w;
        height = h;
    }

    static inline WindowManager* instance = nullptr;
    void* window = nullptr;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
};
