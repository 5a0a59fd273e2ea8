/*
 * Holds the default pad and keyboard bindings, overlays them with the attributes of an XML file
 * and derives a map from action name to key pair. The tables are parallel: one index selects the
 * default, the attribute name and the action, so a reordering must be made in all of them. The
 * action map is a copy of the keyboard pairs, so BuildActionMap has to run after the pairs change,
 * as the constructor and Read both do.
 */
#include "core/InputBindings.h"

#include "core/KeyCodes.h"
#include "objects/XMLSerializer.h"

namespace
{
// Pad values: button indices 0..13 as the input system numbers them, 14 and 15 for the two triggers.
constexpr std::array<int, InputBindings::PadCount> DefaultPad = {0, 1, 2, 3, 14, 15, 8, 9, 10, 11, 12, 13};

// The order is that of PairNames and ActionNames: entry 10, Space and numpad 0, belongs to
// "KeyBoardJump" and the action "Jump".
constexpr std::array<InputBindings::KeyPair, InputBindings::PairCount> DefaultKeys = {{
    {DIK_W, DIK_UP},
    {DIK_S, DIK_DOWN},
    {DIK_A, DIK_LEFT},
    {DIK_D, DIK_RIGHT},
    {DIK_ESCAPE, DIK_RETURN},
    {DIK_TAB, DIK_BACK},
    {DIK_Q, DIK_Z},
    {DIK_E, DIK_X},
    {DIK_LSHIFT, DIK_LCONTROL},
    {DIK_C, DIK_V},
    {DIK_SPACE, DIK_NUMPAD0},
    {DIK_F, DIK_F},
    {DIK_G, DIK_H},
    {DIK_M, DIK_P},
}};

// The Interact pair reads its first attribute for both keys.
constexpr int InteractPair = 11;
}

// Builds the map from the defaults at once, so actions can be looked up even if Read is never
// called.
InputBindings::InputBindings() : pad(DefaultPad), keyboard(DefaultKeys)
{
    BuildActionMap();
}

const std::array<const char*, InputBindings::PadCount>& InputBindings::PadNames()
{
    static const std::array<const char*, PadCount> names = {
        "XboxUp", "XboxDown", "XboxLeft", "XboxRight", "XboxLT",      "XboxRT",
        "XboxLS", "XboxRS",   "XboxAttack1", "XboxAttack2", "XboxAttack3", "XboxAttack4"};
    return names;
}

const std::array<const char*, InputBindings::PairCount>& InputBindings::PairNames()
{
    static const std::array<const char*, PairCount> names = {
        "KeyBoardUp", "KeyBoardDown", "KeyBoardLeft", "KeyBoardRight", "KeyBoardStart",
        "KeyBoardSelect", "KeyBoardLT", "KeyBoardRT", "KeyBoardLS", "KeyBoardRS",
        "KeyBoardJump", "KeyBoardInteract", "KeyBoardHit", "KeyBoardOpenMap"};
    return names;
}

// These keys differ from the attribute stems in places: index 12 is "KeyBoardHit" in the file but
// "Interact2" in the map.
const std::array<const char*, InputBindings::PairCount>& InputBindings::ActionNames()
{
    static const std::array<const char*, PairCount> names = {"Up", "Down", "Left", "Right", "Start",
                                                             "Select", "LT", "RT", "LS", "RS",
                                                             "Jump", "Interact", "Interact2", "OpenMap"};
    return names;
}

void InputBindings::Read(const std::string& path)
{
    XMLSerializer reader(path);
    // The reader starts inside the root; the bindings are attributes of the root itself.
    reader.Leave();
    std::string root;
    reader.GetElementName(root);
    if (root == "InputMovements")
    {
        for (int i = 0; i < PadCount; ++i)
            reader.ReadIntAttribute(PadNames()[i], pad[i]);
        for (int i = 0; i < PairCount; ++i)
        {
            // Pair 0 reads "KeyBoardUp1" and "KeyBoardUp2"; pair 11 reads "KeyBoardInteract1"
            // twice, so a file that has it gives both keys the same code.
            const std::string stem = PairNames()[i];
            reader.ReadIntAttribute(stem + "1", keyboard[i].key1);
            reader.ReadIntAttribute(stem + (i == InteractPair ? "1" : "2"), keyboard[i].key2);
        }
    }
    // Runs even when the root has another name; the map then repeats the values already held.
    BuildActionMap();
}

void InputBindings::BuildActionMap()
{
    actions.clear();
    for (int i = 0; i < PairCount; ++i)
        actions[ActionNames()[i]] = InputAction{i, keyboard[i].key1, keyboard[i].key2};
}
