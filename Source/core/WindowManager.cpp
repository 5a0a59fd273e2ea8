/*
 * Creates the game window and its pad, then each frame pumps the platform events into the input
 * snapshot, updates the focus flag and runs the close action if the user asked to quit. The stored
 * width and height are the size that full screen, resolution changes and cursor centring all work
 * from.
 */
#include "core/WindowManager.h"

#include "platform/EventPump.h"
#include "platform/GamePad.h"
#include "platform/MessageBox.h"
#include "platform/PlatformWindow.h"

#include <cstdlib>

namespace
{
WindowManager* instance = nullptr;
}

WindowManager* WindowManager::Get() { return instance; }
std::atomic<bool> WindowManager::focus{false};

namespace
{
constexpr int GamePositionX = 200;
constexpr int GamePositionY = 200;
}

WindowManager::WindowManager(bool editorMode) : editorMode(editorMode)
{
    const int x = editorMode ? 0 : GamePositionX;
    const int y = editorMode ? 0 : GamePositionY;
    window = std::make_unique<PlatformWindow>(Title, x, y, DefaultWidth, DefaultHeight);
    if (!window->IsOpen())
    {
        // Everything after this draws to and reads from the window: there is no going on without it.
        ShowMessageBox("", window->VideoStarted() ? "Failed to Create the window!" : "Call to RegisterClassEx Failed",
                       MessageBoxIcon::Error);
        // exit does not return, so the code below can rely on an open window.
        std::exit(1);
    }
    pad = std::make_unique<GamePad>();
    // The window manager hands out the focus; its first grant may come before the pump runs.
    focus = window->HasInputFocus();
    instance = this;
}

WindowManager::~WindowManager()
{
    if (instance == this)
        instance = nullptr;
    focus = false;
    // The pad goes before the window, the reverse of the order they were made in.
    pad.reset();
    window.reset();
}

void WindowManager::Update(float)
{
    const WindowEvents events = PumpEvents(*window, snapshot, *pad);
    ApplyFocusChange(events);
    if (events.closeRequested && closeAction)
        closeAction();
}

void WindowManager::ApplyFocusChange(const WindowEvents& events)
{
    // Focus loss is ignored here, so the flag stays true once it has been gained.
    if (editorMode)
    {
        // The editor keeps reading input while another application is in front.
        if (events.focusGained)
            focus = true;
        return;
    }
    // A focusChange of -1 means nothing changed in this pump; 1 is a gain and other values are a
    // loss.
    if (events.focusChange != -1)
        focus = events.focusChange == 1;
}

void WindowManager::PlaceAtTopLeft()
{
    window->MoveFrameTo(0, 0);
    window->Show();
}

void WindowManager::SetFullscreen(bool on)
{
    fullScreen = on;
    // The border is switched before the size is set, so the client size is applied to the style
    // the window keeps.
    window->SetBordered(!on);
    window->SetClientSize(width, height);
    PlaceAtTopLeft();
}

void WindowManager::SetResolution(int newWidth, int newHeight)
{
    // A bad size is refused whole: (800, 0) leaves both stored values as they were.
    if (newWidth <= 0 || newHeight <= 0)
        return;
    width = newWidth;
    height = newHeight;
    window->SetClientSize(newWidth, newHeight);
    PlaceAtTopLeft();
}

void WindowManager::SetCursorVisible(bool show)
{
    window->SetCursorShown(show || editorMode);
}

void WindowManager::CentreCursor()
{
    window->WarpCursor(width / 2, height / 2);
}

void SetCursorVisible(bool show)
{
    if (WindowManager::Get())
        WindowManager::Get()->SetCursorVisible(show);
}
