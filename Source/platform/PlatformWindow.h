#pragma once

#include <cstdint>
#include <string>

/// The one top-level SDL window: position and client size, border, focus and the mouse cursor.
/// Sizes and positions are of the client area unless a name says "frame". Main thread only.
class PlatformWindow
{
public:
    /// Starts SDL video and opens a shown, GL-capable window whose client area is width by height at (x, y).
    PlatformWindow(const std::string& title, int x, int y, int width, int height);
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    /// False when SDL video could not start or the window could not be made.
    bool IsOpen() const { return window != nullptr; }
    /// False when SDL video itself could not start.
    bool VideoStarted() const { return videoStarted; }
    /// SDL's id of the window, which its events carry.
    std::uint32_t Id() const;
    /// The SDL_Window, for the GL context functions.
    void* NativeHandle() const { return window; }

    void SetBordered(bool bordered);
    bool IsBordered() const;
    void SetClientSize(int width, int height);
    void GetClientSize(int& width, int& height) const;
    void GetClientPosition(int& x, int& y) const;
    /// Moves the window so that its outer frame's top-left corner lies at (x, y).
    void MoveFrameTo(int x, int y);
    void Show();

    /// Whether the window holds the keyboard focus now.
    bool HasInputFocus() const;

    /// Shows or hides the system cursor. A hidden cursor also switches to relative mouse mode, so that motion
    /// never runs out at the screen's edge; the cursor position then stays inside the client area.
    void SetCursorShown(bool shown);
    bool IsCursorShown() const;
    /// Moves the cursor to a client point. Not while hidden: relative motion never runs out, and a jump of the
    /// relative-mode cursor would arrive as motion.
    void WarpCursor(int x, int y);
    /// The cursor in client pixels; outside the client area the values run past 0 or the size.
    void GetCursorClientPosition(int& x, int& y) const;

    /// The screen's size in pixels, for tests and the full-screen switch.
    static void GetDesktopSize(int& width, int& height);

private:
    struct SDL_Window* window = nullptr;
    bool videoStarted = false;
};
