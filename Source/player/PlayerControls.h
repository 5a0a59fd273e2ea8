#pragma once

class InputManager;

/// What the player's keys and pad ask for in this frame, read through the bindings of "Config/Input.xml":
/// the Up, Down, Left and Right pairs and the pad's direction buttons or left stick walk, the Jump pair and the pad's
/// first attack button (A) jump, the mouse and the right stick look. Without an input system nothing is asked for.
class PlayerControls
{
public:
    /// A stick past this deflection counts as a held direction.
    static constexpr float StickWalkThreshold = 0.5f;
    /// Radians per second of a fully deflected right stick at sensitivity 0.5.
    static constexpr float PadLookSpeed = 2.5f;

    explicit PlayerControls(const InputManager* input);

    /// +1 forward, -1 back, 0 for both or none; keys count only when held (down in this frame and the last).
    int ForwardAxis() const;
    /// +1 right, -1 left, 0 for both or none.
    int StrafeAxis() const;
    /// A jump key or the pad's jump button went down in this frame.
    bool JumpTriggered() const;
    /// The mouse or the right stick moved the view this frame.
    bool Looking() const;
    /// The right stick's deflection, x right and y up (0 inside the dead zone).
    float PadLookX() const;
    float PadLookY() const;
    /// The key went down in this frame.
    bool KeyTriggered(int key) const;

private:
    bool ActionHeld(const char* action) const;
    bool ActionTriggered(const char* action) const;
    bool PadHeld(int bindingIndex) const;
    bool PadTriggered(int bindingIndex) const;
    int Axis(const char* positive, const char* negative, int padPositive, int padNegative, float stick) const;

    const InputManager* input;
};
