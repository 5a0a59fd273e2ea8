/*
 * Shares device state between two threads under one mutex. Setters overwrite levels such as keys
 * and cursor but add up motion and wheel; Take copies the lot and resets what counts as consumed.
 * Vibration goes the other way through a single waiting slot, filled by RequestVibration and
 * emptied by TakeVibration.
 */
#include "platform/InputSnapshot.h"

namespace
{
constexpr std::uint8_t Down = 0x80;
}

void InputSnapshot::SetKey(int key, bool down)
{
    // Code 0 stands for a key without an engine code, so it is dropped along with codes outside
    // the table.
    if (key <= 0 || key >= 256)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    state.keys[static_cast<std::size_t>(key)] = down ? Down : 0;
    if (down)
        latchedKeys[static_cast<std::size_t>(key)] = Down;
}

void InputSnapshot::SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= 4)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    state.mouseButtons[static_cast<std::size_t>(button)] = down ? Down : 0;
    if (down)
        latchedButtons[static_cast<std::size_t>(button)] = Down;
}

void InputSnapshot::AddMouseMotion(int dx, int dy)
{
    std::lock_guard<std::mutex> lock(mutex);
    state.mouseDx += dx;
    state.mouseDy += dy;
}

void InputSnapshot::AddWheel(int amount)
{
    std::lock_guard<std::mutex> lock(mutex);
    state.mouseWheel += amount;
}

void InputSnapshot::SetCursor(int x, int y)
{
    std::lock_guard<std::mutex> lock(mutex);
    state.cursorX = x;
    state.cursorY = y;
}

void InputSnapshot::SetPad(const PadReading& pad)
{
    std::lock_guard<std::mutex> lock(mutex);
    state.pad = pad;
}

bool InputSnapshot::TakeVibration(std::uint16_t& lowFrequency, std::uint16_t& highFrequency)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!vibrationWaiting)
        return false;
    vibrationWaiting = false;
    lowFrequency = vibrationLow;
    highFrequency = vibrationHigh;
    return true;
}

InputReading InputSnapshot::Take()
{
    std::lock_guard<std::mutex> lock(mutex);
    InputReading reading = state;
    // A key pressed and released since the last reading has 0 in state but 0x80 in the latch, so
    // the OR reports it down once. A key still held keeps its 0x80 in state.
    for (std::size_t i = 0; i < reading.keys.size(); ++i)
        reading.keys[i] |= latchedKeys[i];
    for (std::size_t i = 0; i < reading.mouseButtons.size(); ++i)
        reading.mouseButtons[i] |= latchedButtons[i];
    latchedKeys.fill(0);
    latchedButtons.fill(0);
    state.mouseDx = 0;
    state.mouseDy = 0;
    state.mouseWheel = 0;
    return reading;
}

void InputSnapshot::RequestVibration(std::uint16_t lowFrequency, std::uint16_t highFrequency)
{
    std::lock_guard<std::mutex> lock(mutex);
    // A newer request replaces one not yet taken.
    vibrationWaiting = true;
    vibrationLow = lowFrequency;
    vibrationHigh = highFrequency;
}

bool InputSnapshot::PadConnected() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return state.pad.connected;
}
