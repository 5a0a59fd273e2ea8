/*
 * Turns the state kept by the InputManager into answers about walking, jumping and looking. The
 * public queries and Axis test the input pointer and answer 0 or false when it is null, while the
 * Held and Triggered helpers for actions and pad use it unchecked and so must be reached through
 * them. Only the pointer is stored, so an answer holds for the state at the moment of the call.
 */
#include "player/PlayerControls.h"

#include "core/InputManager.h"

namespace
{
// Positions of the pad bindings in the file's order ("XboxUp" ... "XboxAttack4").
constexpr int PadUpBinding = 0;
constexpr int PadDownBinding = 1;
constexpr int PadLeftBinding = 2;
constexpr int PadRightBinding = 3;
constexpr int PadJumpBinding = 8;
}

PlayerControls::PlayerControls(const InputManager* input) : input(input) {}

bool PlayerControls::ActionHeld(const char* action) const
{
    // An action without a binding counts as not held; with one, either of its two keys is enough.
    auto found = input->bindings.actions.find(action);
    if (found == input->bindings.actions.end())
        return false;
    return input->KeyIsPressed(found->second.key1) || input->KeyIsPressed(found->second.key2);
}

bool PlayerControls::ActionTriggered(const char* action) const
{
    auto found = input->bindings.actions.find(action);
    if (found == input->bindings.actions.end())
        return false;
    return input->KeyIsTriggered(found->second.key1) || input->KeyIsTriggered(found->second.key2);
}

bool PlayerControls::PadHeld(int bindingIndex) const
{
    // The bound value indexes padButtons, so one outside 0 to PadButtonCount - 1 reads as not
    // held.
    const int button = input->bindings.pad[bindingIndex];
    if (!input->InputEnabled() || button < 0 || button >= InputManager::PadButtonCount)
        return false;
    return input->padButtons[button] != 0;
}

bool PlayerControls::PadTriggered(int bindingIndex) const
{
    return input->XboxIsTriggered(input->bindings.pad[bindingIndex]);
}

int PlayerControls::Axis(const char* positive, const char* negative, int padPositive, int padNegative,
                         float stick) const
{
    if (!input)
        return 0;
    const bool enabled = input->InputEnabled();
    const bool plus = ActionHeld(positive) || PadHeld(padPositive) || (enabled && stick > StickWalkThreshold);
    const bool minus = ActionHeld(negative) || PadHeld(padNegative) || (enabled && stick < -StickWalkThreshold);
    // Opposite directions cancel: the Up key with the stick at -0.8 gives 1 - 1 = 0. A stick at
    // exactly 0.5 does not count.
    return (plus ? 1 : 0) - (minus ? 1 : 0);
}

int PlayerControls::ForwardAxis() const
{
    // The pointer is tested here as well because the stick argument is read before Axis can make
    // its own test.
    return Axis("Up", "Down", PadUpBinding, PadDownBinding, input ? input->leftStickY : 0.0f);
}

int PlayerControls::StrafeAxis() const
{
    return Axis("Right", "Left", PadRightBinding, PadLeftBinding, input ? input->leftStickX : 0.0f);
}

bool PlayerControls::JumpTriggered() const
{
    return input && (ActionTriggered("Jump") || PadTriggered(PadJumpBinding));
}

float PlayerControls::PadLookX() const
{
    return input && input->InputEnabled() ? input->rightStickX : 0.0f;
}

float PlayerControls::PadLookY() const
{
    return input && input->InputEnabled() ? input->rightStickY : 0.0f;
}

bool PlayerControls::Looking() const
{
    if (!input)
        return false;
    return input->mouseState.x != 0 || input->mouseState.y != 0 || PadLookX() != 0.0f || PadLookY() != 0.0f;
}

bool PlayerControls::KeyTriggered(int key) const
{
    return input && input->KeyIsTriggered(key);
}
