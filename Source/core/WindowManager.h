#pragma once

#include "core/ISystem.h"
#include "platform/InputSnapshot.h"

#include <atomic>
#include <functional>
#include <memory>

class GamePad;
class PlatformWindow;
struct WindowEvents;

/// The one window "OSTREL: The Amber Vault": created at once, its events pumped every frame on the main thread,
/// its keyboard focus tracked, its style and size switched between windowed and full screen for the renderer.
class WindowManager : public ISystem
{
public:
    /// The one instance, or null.
    static WindowManager* Get();
    static constexpr const char* Title = "OSTREL: The Amber Vault";
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    /// Creates and shows the window: client area 1280 by 720 at (200, 200), or at (0, 0) in editor mode.
    /// Without a window nothing can run: the failure is shown and the program ends.
    explicit WindowManager(bool editorMode = false);
    ~WindowManager() override;

    /// Takes every waiting event off the queue without blocking; a close request quits the game after this frame.
    void Update(float dt) override;
    std::string GetName() const override { return "WindowManager"; }

    /// Borderless at (0, 0) when on; a framed window whose client area is exactly the stored size when off.
    void SetFullscreen(bool on);
    /// Stores the size and resizes the client area to it, with the window at the screen's top-left corner.
    void SetResolution(int width, int height);

    /// The stored client size; any thread may read it.
    int GetWidth() const { return width.load(); }
    int GetHeight() const { return height.load(); }
    bool IsEditorMode() const { return editorMode; }
    bool IsFullscreen() const { return fullScreen; }

    /// The window handle: the platform window the GL context is made on.
    PlatformWindow& GetWindow() { return *window; }
    /// The device state the pump hands to the input system.
    InputSnapshot& GetInputSnapshot() { return snapshot; }

    /// Shows or hides the system cursor (always shown in editor mode). A hidden cursor reports relative motion
    /// without end, as the camera's mouse look needs.
    void SetCursorVisible(bool show);
    /// Puts the cursor back at the client area's centre (the camera's recentring); a hidden cursor needs none.
    void CentreCursor();

    /// The focus flag: true while the window has the keyboard focus (always, once gained, in editor mode).
    static bool HasFocus() { return focus.load(); }
    /// What a close request does after the frame (the level manager quits the game); none when empty. Set on the
    /// main thread before the window is pumped.
    static void SetCloseAction(std::function<void()> action) { closeAction = std::move(action); }

private:
    void ApplyFocusChange(const WindowEvents& events);
    void PlaceAtTopLeft();

    bool editorMode = false;
    bool fullScreen = false;
    std::atomic<int> width{DefaultWidth};
    std::atomic<int> height{DefaultHeight};
    std::unique_ptr<PlatformWindow> window;
    std::unique_ptr<GamePad> pad;
    InputSnapshot snapshot;

    static std::atomic<bool> focus;
    static inline std::function<void()> closeAction;
};


/// Shows or hides the mouse cursor of the process-wide window; in editor mode it stays shown.
void SetCursorVisible(bool show);
