#pragma once

/// The engine key code (DirectInput scan code, core/KeyCodes.h) of an SDL scan code; 0 for keys without one.
int DirectInputKeyFromScancode(int scancode);
/// The SDL scan code of an engine key code; 0 (unknown) for codes no key produces. Tests use it to inject key events.
int ScancodeFromDirectInputKey(int key);
