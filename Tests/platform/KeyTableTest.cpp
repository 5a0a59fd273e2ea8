/*
 * Checks the table that translates SDL scancodes to DirectInput key codes and back. Fixed pairs
 * pin down known codes in both directions, then whole scancode ranges are walked to find gaps and
 * duplicates. Codes without a partner must give 0 one way and SDL_SCANCODE_UNKNOWN the other.
 */
#include "core/KeyCodes.h"
#include "platform/KeyTable.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>

TEST(KeyTable, NamedKeysHaveTheirEngineCodes)
{
    const struct
    {
        SDL_Scancode scancode;
        int key;
    } cases[] = {{SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_W, 0x11},      {SDL_SCANCODE_R, 0x13},
                 {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_D, 0x20},
                 {SDL_SCANCODE_N, 0x31},      {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_F1, 0x3B},
                 {SDL_SCANCODE_F5, 0x3F},     {SDL_SCANCODE_F6, 0x40},     {SDL_SCANCODE_F10, 0x44},
                 {SDL_SCANCODE_F11, 0x57},    {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_KP_MINUS, 0x4A},
                 {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_LSHIFT, 0x2A},
                 {SDL_SCANCODE_RCTRL, 0x9D},  {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_UP, 0xC8},
                 {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD},
                 {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_KP_DIVIDE, 0xB5}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(DirectInputKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(ScancodeFromDirectInputKey(c.key), c.scancode);
    }
}

TEST(KeyTable, EveryLetterDigitAndFunctionKeyIsMappedOnce)
{
    // Shared by all the ranges below, so a code used twice is caught even when the two keys lie in
    // different ranges.
    std::set<int> seen;
    auto check = [&](int first, int last) {
        for (int scancode = first; scancode <= last; ++scancode)
        {
            // This scancode lies between RETURN and SLASH and shares its code with the backslash
            // key. It is checked apart because the uniqueness and round-trip checks cannot hold
            // for two scancodes with one code.
            if (scancode == SDL_SCANCODE_NONUSHASH)
            {
                EXPECT_EQ(DirectInputKeyFromScancode(scancode), DIK_BACKSLASH);
                continue;
            }
            const int key = DirectInputKeyFromScancode(scancode);
            EXPECT_NE(key, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
            EXPECT_TRUE(seen.insert(key).second) << "two keys share code " << key;
            EXPECT_EQ(ScancodeFromDirectInputKey(key), scancode);
        }
    };
    check(SDL_SCANCODE_A, SDL_SCANCODE_Z);
    // SDL numbers the digit row 1 to 9 and then 0, so this range runs upward and covers all ten
    // digits.
    check(SDL_SCANCODE_1, SDL_SCANCODE_0);
    check(SDL_SCANCODE_RETURN, SDL_SCANCODE_SLASH);
    check(SDL_SCANCODE_F1, SDL_SCANCODE_F12);
    check(SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_PERIOD);
    check(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI);
}

TEST(KeyTable, UnknownAndOutOfRangeCodesGiveZero)
{
    EXPECT_EQ(DirectInputKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(DirectInputKeyFromScancode(-1), 0);
    EXPECT_EQ(DirectInputKeyFromScancode(SDL_NUM_SCANCODES), 0);
    EXPECT_EQ(ScancodeFromDirectInputKey(0xFF), SDL_SCANCODE_UNKNOWN);
}
