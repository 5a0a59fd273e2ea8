/*
 * Reads key and pad bindings from XML and compares them with the values a fresh InputBindings
 * starts with. The file in the game's own Config folder has to agree with those defaults, pair by
 * pair. The other tests write small files to the temporary folder, read them into a new object and
 * look at the pad table and the action map, including what is left after a file that cannot be
 * used.
 */
#include "core/InputBindings.h"
#include "core/KeyCodes.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::string WriteTemp(const std::string& name, const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // The stream is a temporary, so the text is flushed and the file closed when this statement
    // ends, before a caller reads the path.
    std::ofstream(path) << text;
    return path;
}
}

TEST(InputBindings, ShippedFileMatchesTheDefaults)
{
    InputBindings shipped;
    shipped.Read(std::string(OSTREL_GAME_DIR) + "/Config/Input.xml");
    const InputBindings defaults;
    for (int i = 0; i < InputBindings::PairCount; ++i)
    {
        EXPECT_EQ(shipped.keyboard[i].key1, defaults.keyboard[i].key1) << InputBindings::PairNames()[i];
        EXPECT_EQ(shipped.keyboard[i].key2, defaults.keyboard[i].key2) << InputBindings::PairNames()[i];
    }
    EXPECT_EQ(shipped.pad, defaults.pad);
}

TEST(InputBindings, ActionMapFollowsThePairsInFileOrder)
{
    const std::string path = WriteTemp("ostrel-bindings-full.xml",
                                       "<InputMovements XboxUp=\"7\" KeyBoardUp1=\"1\" KeyBoardUp2=\"2\" "
                                       "KeyBoardInteract1=\"33\" KeyBoardInteract2=\"99\" KeyBoardHit1=\"5\" "
                                       "KeyBoardHit2=\"6\" KeyBoardOpenMap1=\"50\" KeyBoardOpenMap2=\"25\"/>");
    InputBindings bindings;
    bindings.Read(path);
    EXPECT_EQ(bindings.pad[0], 7);
    // Interact gives 33 and 99 in the file but ends up as 33 and 33: its second key follows the
    // first. Interact2 takes its keys from the KeyBoardHit attributes, and Down, absent from the
    // file, keeps its default keys.
    const struct
    {
        const char* action;
        int index, key1, key2;
    } cases[] = {{"Up", 0, 1, 2}, {"Interact", 11, 33, 33}, {"Interact2", 12, 5, 6}, {"OpenMap", 13, 50, 25},
                 {"Down", 1, DIK_S, DIK_DOWN}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        // Checked before indexing, because operator[] on a map would add a missing action and hide
        // its absence.
        ASSERT_EQ(bindings.actions.count(c.action), 1u);
        EXPECT_EQ(bindings.actions[c.action].index, c.index);
        EXPECT_EQ(bindings.actions[c.action].key1, c.key1);
        EXPECT_EQ(bindings.actions[c.action].key2, c.key2);
    }
    std::remove(path.c_str());
}

TEST(InputBindings, MissingShortOrForeignFilesLeaveTheDefaults)
{
    std::vector<std::string> messages;
    SetMessageBoxHook([&](const std::string& caption, const std::string&) { messages.push_back(caption); });
    const InputBindings defaults;
    const std::string foreign = WriteTemp("ostrel-bindings-foreign.xml", "<Other KeyBoardUp1=\"9\"/>");
    const std::string broken = WriteTemp("ostrel-bindings-broken.xml", "<InputMovements KeyBoardUp1=\"9\"");
    const std::string notNumbers = WriteTemp("ostrel-bindings-text.xml", "<InputMovements KeyBoardUp1=\"up\"/>");
    // In turn: no such file, a different root element, an element that is not closed, and an
    // attribute that is no number.
    for (const std::string& path : {std::string("/nonexistent/Input.xml"), foreign, broken, notNumbers})
    {
        SCOPED_TRACE(path);
        InputBindings bindings;
        bindings.Read(path);
        ASSERT_EQ(bindings.actions.size(), 14u);
        EXPECT_EQ(bindings.actions["Up"].key1, DIK_W);
        EXPECT_EQ(bindings.actions["OpenMap"].key2, defaults.keyboard[13].key2);
    }
    // The hook refers to the local messages vector, so it is removed before that vector goes away.
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(messages.size(), 2u);   // the missing and the broken file are reported
    for (const std::string& caption : messages)
        EXPECT_EQ(caption, "TinyXML2 ERROR");
    std::remove(foreign.c_str());
    std::remove(broken.c_str());
    std::remove(notNumbers.c_str());
}
