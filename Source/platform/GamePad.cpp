/*
 * Keeps one open SDL controller as pad 0 and translates its state to XInput's bits and ranges on
 * each Read. The constructor opens the first usable device; plug and unplug events then fill or
 * free that single slot, and a removal searches for a replacement at once. Rumble remembers its
 * strengths and start time so that KeepRumbling, called regularly, can send the same command again
 * before SDL lets it end.
 */
#include "platform/GamePad.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace
{
// SDL's buttons and the XInput bit each one stands for.
struct ButtonBit
{
    SDL_GameControllerButton button;
    std::uint16_t bit;
};
constexpr ButtonBit ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},        {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},            {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},            {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

// SDL's longest rumble; XInput motors run until changed, so a running rumble is renewed before this.
constexpr Uint32 RumbleDurationMs = 0xFFFF;
// Less than half of SDL's 65535 ms, so a renewal that comes late still finds the motors running.
constexpr std::uint64_t RumbleRenewMs = 30000;

SDL_GameController* Handle(void* controller)
{
    return static_cast<SDL_GameController*>(controller);
}

/// SDL's y axes grow downwards, XInput's upwards.
std::int16_t Upwards(Sint16 value)
{
    // Negating -32768 gives 32768, which does not fit in 16 bits; the limit turns it into 32767.
    return static_cast<std::int16_t>(std::min(32767, -static_cast<int>(value)));
}

/// SDL triggers run 0..32767, XInput's 0..255.
std::uint8_t TriggerByte(Sint16 value)
{
    // Multiplying before dividing keeps the precision: 16384 * 255 / 32767 gives 127, and the
    // largest product still fits an int.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 32767) * 255 / 32767);
}
}

GamePad::GamePad()
{
    // The input system decides by its own focus flag what counts; SDL must not drop pad changes on its own.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    OpenFirst();
}

GamePad::~GamePad()
{
    // The controller has to be closed while its subsystem is still running.
    Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePad::OpenFirst()
{
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
    {
        if (SDL_IsGameController(i))
            controller = SDL_GameControllerOpen(i);
    }
}

void GamePad::Close()
{
    if (controller)
        SDL_GameControllerClose(Handle(controller));
    controller = nullptr;
    // Forgotten with the pad, so that a replacement does not inherit the old rumble through
    // KeepRumbling.
    rumbleLow = rumbleHigh = 0;
}

void GamePad::OnDeviceAdded(int deviceIndex)
{
    if (!controller && SDL_IsGameController(deviceIndex))
        controller = SDL_GameControllerOpen(deviceIndex);
}

void GamePad::OnDeviceRemoved(int instanceId)
{
    if (!controller)
        return;
    // Added devices are named by index, removed ones by instance id, so the open controller's own
    // id is looked up for the comparison.
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(Handle(controller));
    if (SDL_JoystickInstanceID(joystick) != instanceId)
        return;
    Close();
    OpenFirst();
}

PadReading GamePad::Read() const
{
    PadReading pad;
    SDL_GameController* handle = Handle(controller);
    if (!handle || !SDL_GameControllerGetAttached(handle))
        return pad;
    pad.connected = true;
    for (const ButtonBit& entry : ButtonBits)
    {
        if (SDL_GameControllerGetButton(handle, entry.button))
            pad.buttons |= entry.bit;
    }
    pad.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    pad.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    pad.thumbLX = SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_LEFTX);
    pad.thumbLY = Upwards(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_LEFTY));
    pad.thumbRX = SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_RIGHTX);
    pad.thumbRY = Upwards(SDL_GameControllerGetAxis(handle, SDL_CONTROLLER_AXIS_RIGHTY));
    return pad;
}

void GamePad::Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency)
{
    if (!controller)
        return;
    SDL_GameControllerRumble(Handle(controller), lowFrequency, highFrequency, RumbleDurationMs);
    rumbleLow = lowFrequency;
    rumbleHigh = highFrequency;
    rumbleStarted = SDL_GetTicks64();
}

void GamePad::KeepRumbling()
{
    // Two zero strengths mean stopped motors, which need no renewal. Rumble restarts the clock, so
    // the next renewal is due 30 seconds later.
    if (controller && (rumbleLow || rumbleHigh) && SDL_GetTicks64() - rumbleStarted >= RumbleRenewMs)
        Rumble(rumbleLow, rumbleHigh);
}
