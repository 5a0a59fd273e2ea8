#pragma once

// Engine key codes (DirectInput numbering).
constexpr int DIK_F2 = 0x3C;
constexpr int DIK_F3 = 0x3D;
constexpr int DIK_SUBTRACT = 0x4A;
constexpr int DIK_ADD = 0x4E;
constexpr int DIK_F12 = 0x58;
constexpr int DIK_SYSRQ = 0xB7;

/// Keyboard state of this and the previous frame.
class InputManager
{
public:
    InputManager() { instance = this; }
    ~InputManager() { instance = nullptr; }
    /// Down in this frame.
    bool KeyIsPressed(int key) const { return key >= 0 && key < 256 && current[key]; }
    /// Down in this frame and up in the previous one.
    bool KeyIsTriggered(int key) const { return KeyIsPressed(key) && !previous[key]; }

    static inline InputManager* instance = nullptr;
    bool current[256] = {};
    bool previous[256] = {};
};
