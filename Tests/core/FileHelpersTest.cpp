/*
 * Checks the path splitting, the asset time lookup and the file name test, the first and last with
 * tables of cases.
 */
#include "core/FileHelpers.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FileHelpers, SplitPathCutsAtTheLastBackslashAndDot)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // A separator that is missing leaves the whole text in place of the part it would cut:
    // "Level1.xml" has no backslash and is its own folder, and "Level1" has no dot either, so it
    // is also its own extension.
    const Case cases[] = {
        {"..\\Assets\\Levels\\Level1.xml", "..\\Assets\\Levels", "Level1", "xml"},
        {"Level1.xml", "Level1.xml", "Level1", "xml"},
        {"Level1", "Level1", "Level1", "Level1"},
    };
    for (const Case& c : cases)
    {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(FileHelpers, AssetFileTimeOfKindThreeIsZeroWithoutAMessage)
{
    std::vector<std::string> captions;
    SetMessageBoxHook([&](const std::string& caption, const std::string&) { captions.push_back(caption); });
    const AssetFileTime none = GetAssetFileTime(3, "anything.wav");
    EXPECT_EQ(none.year, 0);
    EXPECT_TRUE(captions.empty());
    // Kind 7 gives a zero time just as kind 3 does, but with one message box, so the two differ
    // only in the report.
    const AssetFileTime invalid = GetAssetFileTime(7, "anything");
    EXPECT_EQ(invalid.year, 0);
    EXPECT_EQ(invalid.second, 0);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "Asset Error");
    // The hook refers to the local captions, so it must be gone before the test returns.
    SetMessageBoxHook(nullptr);
}

TEST(FileHelpers, PlainFileNamesCannotLeaveTheirFolder)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    // Both kinds of slash are refused wherever they stand, and so are ".." alone and the empty
    // name.
    const Case cases[] = {{"Crate.xml", true}, {"", false}, {"../Crate.xml", false}, {"..", false},
                          {"/etc/passwd", false}, {"sub/Crate.xml", false}, {"..\\x.xml", false}, {"a\\b.xml", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}
