#pragma once

/// Placeholder of the window system: the client size and focus that the camera reads.
class WindowManager
{
public:
    WindowManager(int clientWidth = 1280, int clientHeight = 720);
    ~WindowManager();

    static WindowManager* Get();

    int GetClientWidth() const { return clientWidth; }
    int GetClientHeight() const { return clientHeight; }
    bool HasFocus() const { return focus; }
    /// Switches between full screen and windowed.
    void SetFullscreen(bool on) { fullscreen = on; }
    /// Stores the new client size and resizes the window.
    void SetResolution(int width, int height)
    {
        clientWidth = width;
        clientHeight = height;
    }
    bool fullscreen = false;

    int clientWidth = 1280;
    int clientHeight = 720;
    bool focus = true;
};
