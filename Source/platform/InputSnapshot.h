#pragma once

#include <array>
#include <cstdint>
#include <mutex>

/// Pad 0 as the XInput state record holds it: button bits, trigger bytes and stick values (y grows upwards).
struct PadReading
{
    bool connected = false;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
};

/// What the devices reported since the previous reading: key bytes by engine key code (0x80 = down),
/// mouse motion and wheel (120 per notch) summed, mouse buttons, cursor in client pixels, and pad 0.
struct InputReading
{
    std::array<std::uint8_t, 256> keys{};
    int mouseDx = 0;
    int mouseDy = 0;
    int mouseWheel = 0;
    std::array<std::uint8_t, 4> mouseButtons{};
    int cursorX = 0;
    int cursorY = 0;
    PadReading pad;
};

/// The hand-over of device state from the main thread, which pumps the events, to the update thread, which reads
/// it once per frame. A press that is released again before the next reading still shows for that one reading.
class InputSnapshot
{
public:
    // Main thread: written while events are pumped.
    void SetKey(int key, bool down);
    void SetMouseButton(int button, bool down);
    void AddMouseMotion(int dx, int dy);
    void AddWheel(int amount);
    void SetCursor(int x, int y);
    void SetPad(const PadReading& pad);
    /// Hands over a vibration the update thread asked for; false when none is waiting.
    bool TakeVibration(std::uint16_t& lowFrequency, std::uint16_t& highFrequency);

    // Update thread.
    /// The state since the previous call; motion, wheel and short presses are consumed.
    InputReading Take();
    /// Asks the main thread to set the pad's motors at its next pump.
    void RequestVibration(std::uint16_t lowFrequency, std::uint16_t highFrequency);
    /// Whether pad 0 answered at the last pump.
    bool PadConnected() const;

private:
    mutable std::mutex mutex;
    InputReading state;
    std::array<std::uint8_t, 256> latchedKeys{};
    std::array<std::uint8_t, 4> latchedButtons{};
    bool vibrationWaiting = false;
    std::uint16_t vibrationLow = 0;
    std::uint16_t vibrationHigh = 0;
};
