#pragma once

#include "core/ISystem.h"

#include <string>

/// Keyboard, mouse and pad, read once per frame on the update thread; keys are DirectInput key codes.
/// Stand-in until its owner's version lands: no key is ever down.
class InputManager : public ISystem
{
public:
    /// The one instance, or null.
    static InputManager* Get();
    InputManager(void* windowHandle, void* instanceHandle);
    ~InputManager() override;

    void Update(float) override {}
    std::string GetName() const override { return ""; }

    /// Held since at least the previous frame, and input enabled.
    bool KeyIsPressed(int key) const;
    /// Down in this frame and not in the previous one, and input enabled.
    bool KeyIsTriggered(int key) const;
};

