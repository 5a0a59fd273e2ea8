#pragma once

#include "platform/InputSnapshot.h"

#include <cstdint>

/// Pad 0: the first game controller SDL reports, read in the XInput layout. Main thread only.
class GamePad
{
public:
    GamePad();
    ~GamePad();
    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;

    /// A controller was plugged in (SDL device index): it becomes pad 0 when there is none.
    void OnDeviceAdded(int deviceIndex);
    /// A controller went away (SDL instance id): when it was pad 0, the next one present takes its place.
    void OnDeviceRemoved(int instanceId);
    /// The pad's state now; all zero and not connected when there is no pad.
    PadReading Read() const;
    /// Sets both motors until changed, like XInput: low frequency is the left motor, high frequency the right.
    void Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency);
    /// Renews a running rumble before SDL's longest duration runs out.
    void KeepRumbling();

private:
    void OpenFirst();
    void Close();

    void* controller = nullptr;   // SDL_GameController, kept opaque so SDL stays inside the platform layer
    std::uint16_t rumbleLow = 0;
    std::uint16_t rumbleHigh = 0;
    std::uint64_t rumbleStarted = 0;
};
