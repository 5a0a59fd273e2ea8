#pragma once

#include <array>
#include <map>
#include <string>

/// One keyboard action: its index in the bindings and its two keys (engine key codes).
struct InputAction
{
    int index = 0;
    int key1 = 0;
    int key2 = 0;
};

/// The bindings of "Config/Input.xml": 12 pad values and 14 keyboard key pairs, and the action map built from them.
/// Every binding starts at the default the shipped file holds, so a missing or short file leaves sound values.
class InputBindings
{
public:
    static constexpr int PadCount = 12;
    static constexpr int PairCount = 14;

    struct KeyPair
    {
        int key1 = 0;
        int key2 = 0;
    };

    InputBindings();

    /// Reads the file's "InputMovements" element; attributes it lacks keep their current values.
    void Read(const std::string& path);
    /// Rebuilds the action map from the keyboard pairs ("Up", "Down", ... "OpenMap").
    void BuildActionMap();

    /// The pad attribute names in file order ("XboxUp" ... "XboxAttack4").
    static const std::array<const char*, PadCount>& PadNames();
    /// The keyboard attribute stems in file order ("KeyBoardUp" ... "KeyBoardOpenMap").
    static const std::array<const char*, PairCount>& PairNames();
    /// The action names in index order.
    static const std::array<const char*, PairCount>& ActionNames();

    std::array<int, PadCount> pad{};
    std::array<KeyPair, PairCount> keyboard{};
    std::map<std::string, InputAction> actions;
};
