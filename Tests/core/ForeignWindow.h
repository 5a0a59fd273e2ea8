#pragma once

#include <string>

/// Another process's top-level X window, reached as a window manager would reach it. Xlib stays inside the
/// .cpp, so its macros never meet the test framework's names.
struct WindowGeometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

/// The client area's position on the screen and its size; false when the window is gone.
bool ForeignWindowGeometry(unsigned long window, WindowGeometry& geometry);

/// Asks the window to close with WM_DELETE_WINDOW, as the close button of a window manager does.
bool RequestForeignWindowClose(unsigned long window);

/// Writes what the window shows now to a PNG file, read back from the X server as a screenshot tool would.
bool SaveForeignWindowPicture(unsigned long window, const std::string& pngPath);

/// One connection to the test's X display, open while it lives. An X server resets when its last client leaves and
/// refuses connections for a moment after; a test that holds one across its game runs and X tools never meets
/// that moment (the connection is retried for a few seconds, in case the test itself starts in one).
class DisplayHold
{
public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    bool Held() const { return display != nullptr; }

private:
    void* display = nullptr;
};
