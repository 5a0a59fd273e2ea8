#pragma once

class GamePad;
class InputSnapshot;
class PlatformWindow;

/// What the window itself was told during one pump.
struct WindowEvents
{
    bool closeRequested = false;
    /// -1 no change, 0 focus lost, 1 focus gained (the last change of the pump).
    int focusChange = -1;
    /// Whether the focus was gained at any point of the pump.
    bool focusGained = false;
};

/// Takes every waiting SDL event off the queue without blocking (main thread): device input goes into the
/// snapshot in engine key codes, window events are returned; then the cursor and pad 0 are read into the snapshot
/// and a vibration the update thread asked for is handed to the pad.
WindowEvents PumpEvents(PlatformWindow& window, InputSnapshot& snapshot, GamePad& pad);
