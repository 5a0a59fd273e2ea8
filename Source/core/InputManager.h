#pragma once

#include "core/EventParam.h"
#include "core/ISystem.h"
#include "core/InputBindings.h"
#include "platform/InputSnapshot.h"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <mutex>
#include <atomic>
#include <cstdint>
#include <string>

class EventHandler;

/// Keyboard, mouse and pad 0, read once per frame on the update thread from what the main thread's event pump
/// collected; this and the previous frame are kept so queries can tell held keys from keys pressed this frame.
/// Key codes are the engine's (DirectInput) key codes of core/KeyCodes.h.
class InputManager : public ISystem
{
public:
    /// The one instance, or null.
    static InputManager* Get();
    /// Pad button indices; their XInput bits are those of PadButtonBits.
    enum PadButton
    {
        PadUp, PadDown, PadLeft, PadRight, PadStart, PadBack, PadLeftThumb, PadRightThumb,
        PadLeftShoulder, PadRightShoulder, PadA, PadB, PadX, PadY, PadButtonCount
    };
    static constexpr std::array<std::uint16_t, PadButtonCount> PadButtonBits = {
        0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000};
    static constexpr int RightStickDeadZone = 8689;
    static constexpr int LeftStickDeadZone = 7849;
    static constexpr int TriggerThreshold = 100;

    /// Mouse state of this frame: motion since the last frame, wheel (120 per notch) and four buttons (0x80 = down).
    struct MouseState
    {
        int x = 0;
        int y = 0;
        int wheel = 0;
        std::array<std::uint8_t, 4> buttons{};
    };
    /// The motor speeds last asked for.
    struct Vibration
    {
        std::uint16_t left = 0;
        std::uint16_t right = 0;
    };

    /// Reads the bindings ("./Config/Input.xml", "../Config/Input.xml" in editor mode) and sets the process-wide
    /// pointer. Devices come from the window's snapshot (or from source when given, for tests).
    explicit InputManager(bool editorMode = false, InputSnapshot* source = nullptr);
    ~InputManager() override;

    /// Subscribes to "LoadingFinished" and "ShowLoadingScreen".
    void Init() override;
    /// Reads all devices; the frame time is not used.
    void Update(float dt) override;
    /// Drops both subscriptions.
    void Shutdown() override;
    std::string GetName() const override { return ""; }

    /// Down in this frame and the previous one (false in the first frame of a press), with input enabled.
    bool KeyIsPressed(int key) const;
    /// Down in this frame and not in the previous one, with input enabled.
    bool KeyIsTriggered(int key) const;
    /// For the main thread while the update thread reads input: whether the key was triggered in an update frame
    /// since the last ask for it. Each trigger is answered once.
    bool ConsumeTriggeredKey(int key);
    /// Adds this frame's triggered keys to the set ConsumeTriggeredKey answers from; Update calls it last.
    void PublishTriggeredKeys();
    /// The same test for mouse button 0 (left) to 3.
    bool MouseIsTriggered(int button) const;
    /// Pad button pressed in this frame, with input enabled.
    bool XboxIsTriggered(int button) const;
    /// Whether pad 0 answers.
    bool IsXboxConnected();
    /// Sets the right (high-frequency) motor to first and the left (low-frequency) motor to second.
    void SetVibration(std::uint16_t first, std::uint16_t second);
    /// "LoadingFinished" enables input, "ShowLoadingScreen" disables it.
    void OnLoadingEvent(const std::string& eventName, EventParams& params);
    bool InputEnabled() const { return inputEnabled.load() != 0; }

    // Read directly by the camera, the player, the menus and the editor link.
    float rightStickX = 0.0f;
    float rightStickY = 0.0f;
    float leftStickX = 0.0f;
    float leftStickY = 0.0f;
    bool cursorInside = false;
    std::array<std::uint8_t, 256> keys{};
    std::array<std::uint8_t, 256> previousKeys{};
    MouseState mouseState;
    std::array<std::uint8_t, 4> previousMouseButtons{};
    Vibration vibration;
    PadReading padState;
    std::array<int, PadButtonCount> padButtons{};
    std::array<int, PadButtonCount> previousPadButtons{};
    int rightTriggerRaw = 0;
    std::uint8_t rightTriggerState = 0;
    std::uint8_t previousRightTriggerState = 0;
    int leftTriggerRaw = 0;
    std::uint8_t leftTriggerState = 0;
    std::uint8_t previousLeftTriggerState = 0;
    int rightStickXRaw = 0;
    int rightStickYRaw = 0;
    int leftStickXRaw = 0;
    int leftStickYRaw = 0;
    glm::vec2 cursorPosition{0.0f};
    glm::vec2 centredCursor{0.0f};
    glm::vec2 normalisedCursor{0.0f};
    InputBindings bindings;
    std::atomic<int> inputEnabled{1};

private:
    InputSnapshot* Source() const;
    void ReleaseEverything();
    void ReadKeyboardAndMouse(const InputReading& reading);
    void ReadCursor(const InputReading& reading);
    void ReadPad(const PadReading& pad);
    void ClearPad();

    InputSnapshot* source = nullptr;
    EventHandler* loadingFinishedHandler = nullptr;
    EventHandler* showLoadingScreenHandler = nullptr;
    std::mutex triggeredMutex;
    std::bitset<256> triggeredSinceAsked;   // guarded by triggeredMutex
};


/// Mouse button 0 (left) to 3 pressed in this frame, on the process-wide input system.
bool MouseButtonIsTriggered(int button);
