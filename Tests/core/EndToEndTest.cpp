#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct RunResult
{
    int status = -1;
    std::string output;
};

/// Runs the game from its folder with the given arguments under the test's display, collecting standard output.
RunResult RunGame(const std::string& environment, const std::string& arguments,
                  const std::string& folder = OSTREL_GAME_DIR)
{
    const std::string command = "cd '" + folder + "' && env OSTREL_EXIT_URL= " + environment + " '" OSTREL_EXECUTABLE
                                "' " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        result.output += buffer.data();
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// The engine names its threads "ostrel-..."; none may be left, whatever the graphics driver keeps for itself.
void ExpectEveryEngineThreadJoined(const RunResult& run)
{
    EXPECT_NE(run.output.find("Threads at exit: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Thread: ostrel\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Thread: ostrel-"), std::string::npos) << run.output;
}
}

TEST(EndToEnd, AShortRunQuitsCleanlyWithEveryThreadJoined)
{
    const RunResult run = RunGame("OSTREL_QUIT_AFTER_FRAMES=20", "");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Loading level: "), std::string::npos) << run.output;
    ExpectEveryEngineThreadJoined(run);
}

TEST(EndToEnd, CommandLinesThatAreNotExactlyEditorModeStartTheGame)
{
    // Only the editor sends "Exit" at shut-down; game mode prints nothing of the kind, both quit cleanly.
    for (const char* arguments : {"editormode", "EditorMode x", "' EditorMode'"})
    {
        const RunResult run = RunGame("OSTREL_QUIT_AFTER_FRAMES=3", arguments);
        EXPECT_EQ(run.status, 0) << arguments << "\n" << run.output;
        ExpectEveryEngineThreadJoined(run);
    }
}

TEST(EndToEnd, ALevelListWithoutAStartLevelSaysSoAndFails)
{
    TempFolder game;
    std::filesystem::create_directories(game.path / "Assets" / "Levels");
    game.Write("Assets/Levels/ListLevels.xml",
               R"(<Level name="lvl_A"><file name="lvl_A.xml"/><type value="2"/><initLevel value="false"/></Level>)");
    game.Write("Assets/Levels/ListLevelRelatives.xml", "<NoScenes/>");
    const RunResult run = RunGame("OSTREL_MESSAGE_BOXES=0", "", game.path.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("ListLevels.xml names no level that may start"), std::string::npos) << run.output;
}

TEST(EndToEnd, TheTestsRunTheGameOfTheirOwnBuild)
{
    // Every build keeps its own executable: a sanitizer build's tests must not start a Release game, or the reverse.
    const std::filesystem::path testBuild = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    const std::filesystem::path game = std::filesystem::canonical(OSTREL_EXECUTABLE);
    EXPECT_EQ(game.parent_path(), testBuild) << game;
    EXPECT_NE(game.parent_path(), std::filesystem::canonical(OSTREL_GAME_DIR));
}
