/*
 * Turns the input snapshot into per-frame keyboard, mouse, cursor and pad state, and answers
 * whether something is held or newly pressed. Update takes one reading, shifts the current keys
 * and mouse buttons into the previous ones, derives the pad states, and then publishes fresh key
 * presses for another thread. Without a snapshot or window focus it releases everything instead.
 * Loading events switch a shared flag that makes the queries answer false while the devices are
 * still read. Init needs the EventManager to exist for these events to arrive.
 */
#include "core/InputManager.h"

#include "core/DebugKeys.h"
#include "core/Event.h"

#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/Semaphore.h"
#include "core/WindowManager.h"

#include <cstdlib>

namespace
{
// Set at the end of the constructor and cleared by the destructor; it does not own the object.
InputManager* instance = nullptr;
}

InputManager* InputManager::Get() { return instance; }

namespace
{
constexpr std::uint8_t Down = 0x80;
// 1 / (32767 - dead zone) in single precision.
constexpr float RightStickFactor = 4.1531690e-5f;
constexpr float LeftStickFactor = 4.0131632e-5f;

// Scales the travel beyond the dead zone, so the value starts from 0 at its edge instead of
// jumping. For the left stick, raw -20308 has 20308 - 7849 = 12459 beyond the zone, which gives
// about -0.5; raw 32767 gives about 1.
float StickValue(int raw, int deadZone, float factor)
{
    const int magnitude = std::abs(raw);
    if (magnitude < deadZone)
        return 0.0f;
    const float value = static_cast<float>(magnitude - deadZone) * factor;
    return raw < 0 ? -value : value;
}

/// 0 up, 2 pressed in this frame, 1 held since an earlier frame.
int ButtonState(bool down, int previous)
{
    if (!down)
        return 0;
    // A button held for three frames reads 2, 1, 1; after a release the next press starts at 2
    // again.
    return previous != 0 ? 1 : 2;
}
}

InputManager::InputManager(bool editorMode, InputSnapshot* source) : source(source)
{
    bindings.Read(editorMode ? "../Config/Input.xml" : "./Config/Input.xml");
    instance = this;
}

InputManager::~InputManager()
{
    // The trace switch is static and would otherwise stay on if this object went while the trace
    // key was held.
    Semaphore::SetTraceEnabled(false);
    // A newer instance may have taken over the pointer, which must then stay.
    if (instance == this)
        instance = nullptr;
}

void InputManager::Init()
{
    // Without the manager both handler pointers stay null, which Shutdown takes as nothing to
    // drop.
    if (!EventManager::Get())
        return;
    // Registering hands ownership to the event; the pointers are kept here just to unregister
    // later.
    loadingFinishedHandler = new EventHandlerType<InputManager>(this, &InputManager::OnLoadingEvent);
    showLoadingScreenHandler = new EventHandlerType<InputManager>(this, &InputManager::OnLoadingEvent);
    EventManager::Get()->Register("LoadingFinished", loadingFinishedHandler);
    EventManager::Get()->Register("ShowLoadingScreen", showLoadingScreenHandler);
}

void InputManager::Shutdown()
{
    // Init sets both handlers together, so testing one is enough.
    if (EventManager::Get() && loadingFinishedHandler)
    {
        EventManager::Get()->GetEvent("LoadingFinished").Unregister(loadingFinishedHandler);
        EventManager::Get()->GetEvent("ShowLoadingScreen").Unregister(showLoadingScreenHandler);
    }
    // Unregistering has freed the handlers, so the pointers are cleared and a second Shutdown does
    // nothing.
    loadingFinishedHandler = showLoadingScreenHandler = nullptr;
}

// A source given to the constructor wins over the window's snapshot; the result is null when there
// is neither.
InputSnapshot* InputManager::Source() const
{
    if (source)
        return source;
    return WindowManager::Get() ? &WindowManager::Get()->GetInputSnapshot() : nullptr;
}

void InputManager::Update(float)
{
    InputSnapshot* snapshot = Source();
    if (!snapshot || !WindowManager::HasFocus())
    {
        // Motion made while another window had the focus must not jolt the view on return.
        if (snapshot)
            snapshot->Take();
        // Clears the previous frame too, so a key still down when the focus returns counts as
        // newly triggered.
        ReleaseEverything();
        Semaphore::SetTraceEnabled(false);
        return;
    }
    const InputReading reading = snapshot->Take();
    ReadKeyboardAndMouse(reading);
    ReadCursor(reading);
    ReadPad(reading.pad);
    // Must follow the keyboard read. As KeyIsPressed needs two frames, tracing starts in the
    // second frame of the press.
    Semaphore::SetTraceEnabled(KeyIsPressed(DebugKeys::SemaphoreTrace));
    PublishTriggeredKeys();
}

void InputManager::PublishTriggeredKeys()
{
    // The lock covers the bit set alone; the key arrays belong to the update thread, which is why
    // other threads ask through ConsumeTriggeredKey.
    std::lock_guard<std::mutex> lock(triggeredMutex);
    for (int key = 0; key < 256; ++key)
        if (KeyIsTriggered(key))
            triggeredSinceAsked.set(key);
}

bool InputManager::ConsumeTriggeredKey(int key)
{
    // The range check comes first because the bit set throws on an index out of range.
    if (key < 0 || key >= 256)
        return false;
    std::lock_guard<std::mutex> lock(triggeredMutex);
    const bool triggered = triggeredSinceAsked.test(key);
    triggeredSinceAsked.reset(key);
    return triggered;
}

void InputManager::ReleaseEverything()
{
    keys.fill(0);
    previousKeys.fill(0);
    mouseState = MouseState();
    previousMouseButtons.fill(0);
    rightStickX = rightStickY = leftStickX = leftStickY = 0.0f;
    padButtons.fill(0);
    previousPadButtons.fill(0);
    rightTriggerState = previousRightTriggerState = 0;
    leftTriggerState = previousLeftTriggerState = 0;
}

void InputManager::ReadKeyboardAndMouse(const InputReading& reading)
{
    // The old state must be saved before it is overwritten. Reading twice in one frame would make
    // both states equal and lose the triggers.
    previousKeys = keys;
    keys = reading.keys;
    previousMouseButtons = mouseState.buttons;
    mouseState.x = reading.mouseDx;
    mouseState.y = reading.mouseDy;
    mouseState.wheel = reading.mouseWheel;
    mouseState.buttons = reading.mouseButtons;
}

void InputManager::ReadCursor(const InputReading& reading)
{
    const int width = WindowManager::Get() ? WindowManager::Get()->GetWidth() : WindowManager::DefaultWidth;
    const int height = WindowManager::Get() ? WindowManager::Get()->GetHeight() : WindowManager::DefaultHeight;
    const float x = static_cast<float>(reading.cursorX);
    const float y = static_cast<float>(reading.cursorY);
    // cursorInside still holds the previous frame's verdict here. After a frame outside, the
    // position keeps its old value for one more frame: in a window 1280 wide, x = 1300 is held at
    // 1280, a return to 1000 still shows 1280, and the frame after that follows.
    if (cursorInside)
        cursorPosition = {x, y};
    cursorInside = true;
    if (x < 0.0f)
    {
        cursorPosition.x = 0.0f;
        cursorInside = false;
    }
    if (y < 0.0f)
    {
        cursorPosition.y = 0.0f;
        cursorInside = false;
    }
    // The far edge itself counts as inside: x equal to the width leaves the flag set.
    if (x > static_cast<float>(width))
    {
        cursorPosition.x = static_cast<float>(width);
        cursorInside = false;
    }
    if (y > static_cast<float>(height))
    {
        cursorPosition.y = static_cast<float>(height);
        cursorInside = false;
    }
    const float halfWidth = static_cast<float>(width / 2);
    const float halfHeight = static_cast<float>(height / 2);
    // Moves the origin to the window's centre with y pointing up. At 1280 by 720, the position
    // (960, 180) becomes (320, 180) and, normalised, (0.5, 0.5).
    centredCursor = {cursorPosition.x - halfWidth, halfHeight - cursorPosition.y};
    normalisedCursor = {centredCursor.x / halfWidth, centredCursor.y / halfHeight};
}

// Goes further than ReleaseEverything by also resetting the raw values and the stored reading.
// With the previous states at 0, a button held while the pad is plugged in again reads as a new
// press.
void InputManager::ClearPad()
{
    padState = PadReading();
    rightStickX = rightStickY = leftStickX = leftStickY = 0.0f;
    rightStickXRaw = rightStickYRaw = leftStickXRaw = leftStickYRaw = 0;
    rightTriggerRaw = leftTriggerRaw = 0;
    padButtons.fill(0);
    previousPadButtons.fill(0);
    rightTriggerState = previousRightTriggerState = 0;
    leftTriggerState = previousLeftTriggerState = 0;
}

void InputManager::ReadPad(const PadReading& pad)
{
    if (!pad.connected)
    {
        // An unplugged pad reads as released, so a stick held while unplugging does not keep the player moving.
        if (padState.connected)
            ClearPad();
        return;
    }
    padState = pad;
    rightTriggerRaw = pad.rightTrigger;
    leftTriggerRaw = pad.leftTrigger;
    rightStickXRaw = pad.thumbRX;
    rightStickYRaw = pad.thumbRY;
    leftStickXRaw = pad.thumbLX;
    leftStickYRaw = pad.thumbLY;

    rightStickX = StickValue(rightStickXRaw, RightStickDeadZone, RightStickFactor);
    rightStickY = StickValue(rightStickYRaw, RightStickDeadZone, RightStickFactor);
    leftStickX = StickValue(leftStickXRaw, LeftStickDeadZone, LeftStickFactor);
    leftStickY = StickValue(leftStickYRaw, LeftStickDeadZone, LeftStickFactor);

    for (int i = 0; i < PadButtonCount; ++i)
    {
        padButtons[i] = ButtonState((pad.buttons & PadButtonBits[i]) != 0, previousPadButtons[i]);
        // Overwritten at once, so after this loop both arrays are equal; a new press is recognised
        // by the value 2, not by comparing them.
        previousPadButtons[i] = padButtons[i];
    }
    // The threshold itself is not a press: raw 100 reads as up, 101 as down.
    rightTriggerState = static_cast<std::uint8_t>(ButtonState(rightTriggerRaw > TriggerThreshold, previousRightTriggerState));
    previousRightTriggerState = rightTriggerState;
    leftTriggerState = static_cast<std::uint8_t>(ButtonState(leftTriggerRaw > TriggerThreshold, previousLeftTriggerState));
    previousLeftTriggerState = leftTriggerState;
}

bool InputManager::KeyIsPressed(int key) const
{
    if (key < 0 || key >= 256 || !InputEnabled())
        return false;
    // Compares whole bytes, unlike KeyIsTriggered, which looks at the 0x80 bit alone.
    return keys[key] != 0 && keys[key] == previousKeys[key];
}

bool InputManager::KeyIsTriggered(int key) const
{
    if (key < 0 || key >= 256 || !InputEnabled())
        return false;
    return (keys[key] & Down) && !(previousKeys[key] & Down);
}

bool InputManager::MouseIsTriggered(int button) const
{
    if (button < 0 || button >= 4 || !InputEnabled())
        return false;
    return (mouseState.buttons[button] & Down) && !(previousMouseButtons[button] & Down);
}

bool InputManager::XboxIsTriggered(int button) const
{
    if (button < 0 || button >= PadButtonCount || !InputEnabled())
        return false;
    // ButtonState gives 2 just in the frame of the press, so no previous state is needed.
    return padButtons[button] == 2;
}

bool InputManager::IsXboxConnected()
{
    // Asks the snapshot directly, so the answer does not wait for the next Update.
    InputSnapshot* snapshot = Source();
    return snapshot && snapshot->PadConnected();
}

void InputManager::SetVibration(std::uint16_t first, std::uint16_t second)
{
    InputSnapshot* snapshot = Source();
    // A request made without a pad or with input disabled is dropped, and the stored speeds stay
    // as they were.
    if (!snapshot || !snapshot->PadConnected() || !InputEnabled())
        return;
    vibration.right = first;
    vibration.left = second;
    // The snapshot takes the left motor first, the reverse of this method's own parameter order.
    snapshot->RequestVibration(vibration.left, vibration.right);
}

// Serves both subscriptions and tells them apart by name. Handlers run on the sender's thread, so
// the flag is atomic.
void InputManager::OnLoadingEvent(const std::string& eventName, EventParams&)
{
    if (eventName == "LoadingFinished")
        inputEnabled = 1;
    else if (eventName == "ShowLoadingScreen")
        inputEnabled = 0;
}

bool MouseButtonIsTriggered(int button)
{
    // Answers false when there is no InputManager.
    return InputManager::Get() && InputManager::Get()->MouseIsTriggered(button);
}
