#pragma once

#include "core/ISystem.h"

#include <array>
#include <string>

// Engine key codes (the DirectInput numbering).
constexpr int DIK_SPACE = 0x39;
constexpr int DIK_F9 = 0x43;
constexpr int DIK_F10 = 0x44;
constexpr int DIK_F2 = 0x3C;
constexpr int DIK_F3 = 0x3D;
constexpr int DIK_SUBTRACT = 0x4A;
constexpr int DIK_ADD = 0x4E;
constexpr int DIK_F12 = 0x58;
constexpr int DIK_SYSRQ = 0xB7;

/// Placeholder of the input system: key and mouse queries that the assets and the camera make.
class InputManager : public ISystem
{
public:
    InputManager();
    ~InputManager() override;

    void Update(float) override {}
    std::string GetName() const override { return ""; }

    static InputManager* Get();

    bool KeyIsPressed(int key) const;
    bool KeyIsTriggered(int key) const;
    /// Mouse movement of this frame along x and y, in counts.
    int GetMouseDeltaX() const { return mouseDeltaX; }
    int GetMouseDeltaY() const { return mouseDeltaY; }
    bool IsInputEnabled() const { return inputEnabled; }

    // State the tests set directly until the real input system exists.
    std::array<unsigned char, 256> current{};
    std::array<unsigned char, 256> previous{};
    int mouseDeltaX = 0;
    int mouseDeltaY = 0;
    bool inputEnabled = true;
};
