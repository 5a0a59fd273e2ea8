/*
 * Turns SDL's queued events into input state for one frame. PumpEvents empties the queue into the
 * snapshot, the pad and the returned window events, then samples the cursor, and serves the pad
 * last.
 */
#include "platform/EventPump.h"

#include "platform/GamePad.h"
#include "platform/InputSnapshot.h"
#include "platform/KeyTable.h"
#include "platform/PlatformWindow.h"

#include <SDL2/SDL.h>

namespace
{
/// One notch of the wheel in the units the engine counts.
constexpr int WheelNotch = 120;

/// The engine's mouse buttons: 0 left, 1 right, 2 middle, 3 the first side button; -1 for others.
int EngineMouseButton(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event, const PlatformWindow& window, WindowEvents& result)
{
    // Events of other windows are dropped; SDL_QUIT concerns the whole program and is handled
    // without this test.
    if (event.windowID != window.Id())
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE: result.closeRequested = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // focusChange holds the last change of the pump, whereas focusGained stays set even if the
        // focus is lost again before the pump ends.
        result.focusChange = 1;
        result.focusGained = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: result.focusChange = 0; break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& event, const PlatformWindow& window, InputSnapshot& snapshot, GamePad& pad,
                 WindowEvents& result)
{
    switch (event.type)
    {
    case SDL_QUIT: result.closeRequested = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window, window, result); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The scancode names the key's place on the keyboard, so the result does not depend on the
        // layout.
        snapshot.SetKey(DirectInputKeyFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION: snapshot.AddMouseMotion(event.motion.xrel, event.motion.yrel); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        snapshot.SetMouseButton(EngineMouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
    {
        // With a flipped direction SDL reports the opposite sign, so it is turned back: 1 normal
        // and -1 flipped both add 120.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        snapshot.AddWheel(notches * WheelNotch);
        break;
    }
    // SDL passes a device index when a controller is added but an instance id when one is removed,
    // so the two values must not be compared.
    case SDL_CONTROLLERDEVICEADDED: pad.OnDeviceAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pad.OnDeviceRemoved(event.cdevice.which); break;
    default: break;
    }
}

void ServePad(InputSnapshot& snapshot, GamePad& pad)
{
    std::uint16_t low = 0, high = 0;
    if (snapshot.TakeVibration(low, high))
        pad.Rumble(low, high);
    // Runs on every pump, whether or not a new vibration was requested.
    pad.KeepRumbling();
    snapshot.SetPad(pad.Read());
}
}

WindowEvents PumpEvents(PlatformWindow& window, InputSnapshot& snapshot, GamePad& pad)
{
    WindowEvents result;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, window, snapshot, pad, result);
    // The position is asked for directly, as the motion events only deliver relative movement.
    if (window.IsOpen())
    {
        int x = 0, y = 0;
        window.GetCursorClientPosition(x, y);
        snapshot.SetCursor(x, y);
    }
    // Comes after the queue is empty, so a controller added or removed in this pump is already
    // taken into account.
    ServePad(snapshot, pad);
    return result;
}
