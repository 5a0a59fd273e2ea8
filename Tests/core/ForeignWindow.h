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
