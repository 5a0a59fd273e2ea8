/*
 * Tests the pad in two ways. PadTest attaches a virtual SDL controller, sets its buttons and axes
 * and runs Frame(), so a value takes the whole path from SDL to the input manager, and vibration
 * comes back through a callback into a log. PadNumbersTest leaves SDL out of the reading: it
 * writes exact values into a snapshot and updates an input manager of its own that reads from it,
 * which allows dead zones and limits to be checked to the last step.
 */
#include "core/WindowFixture.h"

#include "platform/InputSnapshot.h"

#include <cmath>

namespace
{
struct RumbleLog
{
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

// SDL passes back the userdata given in the device description, here the fixture's log. Returning
// 0 reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high)
{
    auto* log = static_cast<RumbleLog*>(userdata);
    ++log->calls;
    log->low = low;
    log->high = high;
    return 0;
}
}

/// Pad 0 as an SDL virtual game controller: its buttons, axes and motors behave like a plugged-in pad's.
class PadTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // SDL's joystick part has to be running before a virtual device can be attached, so the
        // base goes first.
        WindowFixture::SetUp();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        // Button numbers start at 0, so the count is the last one used plus one.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.name = "Test pad";
        // SDL keeps this pointer for as long as the device is attached, which is why the log is a
        // member and not a local of SetUp.
        desc.userdata = &rumble;
        desc.Rumble = RecordRumble;
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr);
        // Lets the input manager notice the new pad before the test body starts.
        Frame();
    }
    void TearDown() override
    {
        // Both checks are needed for a set-up that stopped halfway and for the test that has
        // already unplugged the pad. The device goes before the base ends the systems it relies
        // on.
        if (joystick)
            SDL_JoystickClose(joystick);
        if (deviceIndex >= 0)
            SDL_JoystickDetachVirtual(deviceIndex);
        WindowFixture::TearDown();
    }
    void Button(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }

    RumbleLog rumble;
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PadTest, ConnectionButtonsAndTriggers)
{
    EXPECT_TRUE(input->IsXboxConnected());
    const struct
    {
        SDL_GameControllerButton sdl;
        int index;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, InputManager::PadUp},
                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputManager::PadRight},
                   {SDL_CONTROLLER_BUTTON_START, InputManager::PadStart},
                   {SDL_CONTROLLER_BUTTON_BACK, InputManager::PadBack},
                   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, InputManager::PadRightThumb},
                   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputManager::PadLeftShoulder},
                   {SDL_CONTROLLER_BUTTON_A, InputManager::PadA},
                   {SDL_CONTROLLER_BUTTON_Y, InputManager::PadY}};
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.index);
        Button(b.sdl, true);
        Frame();
        // A button reads 2 in the frame it goes down, 1 while it is held and 0 when it is up.
        EXPECT_EQ(input->padButtons[b.index], 2);
        EXPECT_TRUE(input->XboxIsTriggered(b.index));
        Frame();
        EXPECT_EQ(input->padButtons[b.index], 1);
        EXPECT_FALSE(input->XboxIsTriggered(b.index));
        Button(b.sdl, false);
        Frame();
        EXPECT_EQ(input->padButtons[b.index], 0);
    }

    // Full pull reads 255; the right trigger counts from above 100.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame();
    EXPECT_EQ(input->rightTriggerRaw, 255);
    // The trigger passes through the same states as a button, 2 and then 1, once its raw value is
    // above 100.
    EXPECT_EQ(input->rightTriggerState, 2);
    Frame();
    EXPECT_EQ(input->rightTriggerState, 1);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);   // a trigger axis at rest
    Frame();
    EXPECT_EQ(input->rightTriggerRaw, 0);
    EXPECT_EQ(input->rightTriggerState, 0);
}

TEST_F(PadTest, SticksReadUpwardsPositiveAndOutsideTheDeadZone)
{
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);   // SDL: pushed fully up
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 7000);
    Frame();
    // The dead zone is taken off before scaling: (20000 - 8689) / (32767 - 8689) = 0.4698.
    EXPECT_NEAR(input->rightStickX, 0.4698f, 1e-4f);
    // SDL counts downwards as positive, so the sign is turned. The opposite of -32768 does not fit
    // in 16 bits, so the result stops at 32767.
    EXPECT_EQ(input->leftStickYRaw, 32767);
    EXPECT_FLOAT_EQ(input->leftStickY, 1.0f);
    // 7000 lies inside the left stick's dead zone of 7849.
    EXPECT_EQ(input->leftStickX, 0.0f);
}

TEST_F(PadTest, VibrationGoesToTheMotors)
{
    // The right motor comes first in the call, the left one second.
    input->SetVibration(1000, 2000);
    Frame();
    EXPECT_EQ(input->vibration.right, 1000);
    EXPECT_EQ(input->vibration.left, 2000);
    EXPECT_GE(rumble.calls, 1);
    EXPECT_EQ(rumble.high, 1000);   // right, high-frequency motor
    EXPECT_EQ(rumble.low, 2000);    // left, low-frequency motor

    events->Send("ShowLoadingScreen");
    // Counted after the event, so a call made by the event itself would not disturb the
    // comparison. With input disabled, SetVibration must not reach the motors.
    const int calls = rumble.calls;
    input->SetVibration(5, 5);
    Frame();
    EXPECT_EQ(rumble.calls, calls);
}

TEST_F(PadTest, UnpluggingReleasesThePad)
{
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    ASSERT_GT(input->leftStickX, 0.5f);
    SDL_JoystickClose(joystick);
    // Clearing the pointer and the index keeps TearDown from closing and detaching a second time.
    joystick = nullptr;
    SDL_JoystickDetachVirtual(deviceIndex);
    deviceIndex = -1;
    Frame();
    Frame();
    EXPECT_FALSE(input->IsXboxConnected());
    EXPECT_EQ(input->leftStickX, 0.0f);
    EXPECT_EQ(input->padButtons[InputManager::PadA], 0);
    input->SetVibration(1, 1);   // no pad: nothing to do, nothing breaks
}

/// The numbers, through a snapshot filled directly.
class PadNumbersTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        direct = std::make_unique<InputManager>(false, &snapshot);
    }
    void TearDown() override
    {
        // The extra input manager goes before the base takes down the systems.
        direct.reset();
        WindowFixture::TearDown();
    }
    void Read(const PadReading& pad)
    {
        snapshot.SetPad(pad);
        direct->Update(1.0f / 60.0f);
    }
    // Declared before the input manager that holds its address, so it is also destroyed after it.
    InputSnapshot snapshot;
    std::unique_ptr<InputManager> direct;
};

TEST_F(PadNumbersTest, StickDeadZonesAndScale)
{
    // The right stick gives (raw - 8689) / 24078, the left one (raw - 7849) / 24918; 8689 is
    // therefore 0 on the right but 840 / 24918 = 0.03371 on the left. The negative end reaches one
    // step further than the positive, so -32768 gives -24079 / 24078 = -1.00004 and is not cut to
    // -1.
    const struct
    {
        std::int16_t raw;
        float right;
        float left;
    } cases[] = {{8688, 0.0f, 0.03367f},    {8689, 0.0f, 0.03371f},   {20000, 0.46976f, 0.48762f},
                 {32767, 1.0f, 1.0f},       {-32768, -1.00004f, -1.00004f}, {7849, 0.0f, 0.0f},
                 {7848, 0.0f, 0.0f},        {0, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.raw);
        PadReading pad;
        pad.connected = true;
        pad.thumbRX = c.raw;
        pad.thumbLY = c.raw;
        Read(pad);
        EXPECT_NEAR(direct->rightStickX, c.right, 1e-4f);
        EXPECT_NEAR(direct->leftStickY, c.left, 1e-4f);
    }
}

TEST_F(PadNumbersTest, TriggerCountsFromAbove100)
{
    PadReading pad;
    pad.connected = true;
    pad.leftTrigger = 100;
    Read(pad);
    EXPECT_EQ(direct->leftTriggerState, 0);
    pad.leftTrigger = 101;
    Read(pad);
    EXPECT_EQ(direct->leftTriggerState, 2);
    // The same reading again turns the state from just pulled into held.
    Read(pad);
    EXPECT_EQ(direct->leftTriggerState, 1);
    EXPECT_EQ(direct->rightTriggerState, 0);
}

TEST_F(PadNumbersTest, CursorClampTable)
{
    // Each axis is held within 0 to 1280 or 0 to 720 on its own. The far edges belong to the
    // inside, so 1280, 720 is still inside while 1300 is pulled back to 1280.
    const struct
    {
        int x, y;
        bool inside;
        float px, py;
    } cases[] = {{640, 360, true, 640, 360}, {-5, 300, false, 0, 300}, {1300, 10, false, 1280, 10},
                 {100, -1, false, 100, 0},  {1280, 720, true, 1280, 720}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        // Every row starts from the middle of the window, so its result does not depend on where
        // the row before left the cursor.
        snapshot.SetCursor(640, 360);
        direct->Update(0.0f);
        snapshot.SetCursor(c.x, c.y);
        direct->Update(0.0f);
        EXPECT_EQ(direct->cursorInside, c.inside);
        EXPECT_FLOAT_EQ(direct->cursorPosition.x, c.px);
        EXPECT_FLOAT_EQ(direct->cursorPosition.y, c.py);
    }
}
