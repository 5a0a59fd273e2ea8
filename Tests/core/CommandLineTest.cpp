/*
 * Checks that IsEditorCommandLine accepts one argument list alone, the single word EditorMode in
 * that exact spelling.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, OnlyExactlyEditorModeStartsTheEditor)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool editor;
    };
    const Case cases[] = {
        {{"EditorMode"}, true},
        {{}, false},
        {{"editormode"}, false},
        {{"EDITORMODE"}, false},
        {{" EditorMode"}, false},
        {{"EditorMode "}, false},
        {{"EditorMode", "x"}, false},
        {{"x", "EditorMode"}, false},
        {{"Editor", "Mode"}, false},
        {{""}, false},
    };
    for (const Case& c : cases)
    {
        std::string shown;
        // Brackets show edge spaces and argument borders in a failure message: the arguments
        // Editor and Mode appear as [Editor][Mode].
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        EXPECT_EQ(IsEditorCommandLine(c.arguments), c.editor) << shown;
    }
}
