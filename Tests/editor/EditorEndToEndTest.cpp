// The real executable in editor mode, driven by the command-line editor: create, move, save and open again.
#include "support/EditorTestLink.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/// Runs the command-line editor with the commands and returns what it printed.
std::string RunEditorTool(const std::vector<std::string>& commands)
{
    std::string command = "'" OSTREL_EDITOR_TOOL "' --wait 4000 --connect-timeout 120000";
    for (const std::string& each : commands)
        command += " '" + each + "'";
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

/// The shipped game folder seen through links, with a level folder of its own (links to the shipped levels), so
/// that what the editor saves stays in the test's folder, even when a run is killed before it cleans up.
struct EditorGameFolder
{
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("ostrel_editor_e2e_" + std::to_string(::getpid()));

    EditorGameFolder()
    {
        const std::filesystem::path game = OSTREL_GAME_DIR;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Assets" / "Levels");
        std::filesystem::create_directories(root / "Editor");
        LinkAllBut(game, root, "Assets");
        LinkAllBut(game / "Assets", root / "Assets", "Levels");
        LinkAllBut(game / "Assets" / "Levels", root / "Assets" / "Levels", "");
    }
    ~EditorGameFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    std::filesystem::path Levels() const { return root / "Assets" / "Levels"; }

    static void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, const char* skip)
    {
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename() != skip && entry.path().filename() != "Editor")
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
};

/// The engine in editor mode from the game folder's Editor/, its output going to a file.
pid_t StartEditorEngine(const std::filesystem::path& gameFolder, const std::string& logFile)
{
    const std::filesystem::path editorFolder = gameFolder / "Editor";
    std::filesystem::create_directories(editorFolder);
    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(editorFolder.c_str()) != 0)
            _exit(126);
        FILE* log = std::freopen(logFile.c_str(), "w", stdout);
        if (!log || dup2(fileno(stdout), STDERR_FILENO) < 0)
            _exit(126);
        setenv("OSTREL_EXIT_URL", "", 1);
        execl(OSTREL_EXECUTABLE, OSTREL_EXECUTABLE, "EditorMode", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}

TEST(EditorEndToEnd, TheCommandLineEditorCreatesMovesAndSavesAnObjectThatTheReopenedLevelShows)
{
    EditorTestLink link;  // a runtime folder of this test for the sockets
    EditorGameFolder game;
    const std::string levelName = "lvl_EditorEndToEnd" + std::to_string(getpid()) + ".xml";
    const std::filesystem::path saved = game.Levels() / levelName;
    const std::filesystem::path shipped = std::filesystem::path(OSTREL_GAME_DIR) / "Assets" / "Levels" / levelName;
    const std::string logFile = (link.RuntimeFolder() / "engine.log").string();
    const pid_t engine = StartEditorEngine(game.root, logFile);
    ASSERT_GT(engine, 0);

    const std::string created = RunEditorTool({"CREATE Crate.xml"});
    EXPECT_NE(created.find("LEVEL#lvl_World01.xml#$"), std::string::npos) << created;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(created, match, std::regex("OL#([0-9]+)#Crate#\\$"))) << created;
    const std::string id = match[1];

    // A second run of the tool is a new editor on the same engine.
    const std::string moved = RunEditorTool({"SELECTED " + id, "COMP#TransformCmp#pos#42#3#-17#", "SAVEAS " + levelName});
    EXPECT_NE(moved.find("COMP#TransformCmp#"), std::string::npos) << moved;
    ASSERT_TRUE(std::filesystem::exists(saved)) << moved << ReadFile(logFile);
    EXPECT_FALSE(std::filesystem::is_symlink(saved)) << "a file of the test's own level folder";
    EXPECT_FALSE(std::filesystem::exists(shipped)) << "nothing written into the shipped levels";
    const std::string reopened = RunEditorTool({"OPEN " + levelName});
    std::filesystem::remove(saved);

    ASSERT_TRUE(std::regex_search(reopened, match, std::regex("OL#[^$]*?([0-9]+)#Crate#"))) << reopened;
    EXPECT_NE(reopened.find("SELECTED#"), std::string::npos) << reopened;
    const std::string crateId = match[1];
    const std::string selected = RunEditorTool({"SELECTED " + crateId});
    EXPECT_NE(selected.find("COMP#TransformCmp#pos#42#3#-17#"), std::string::npos) << selected;

    kill(engine, SIGTERM);  // the window system's close: the engine ends its run and says "Exit"
    int status = 0;
    ASSERT_EQ(waitpid(engine, &status, 0), engine);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(logFile);
    const std::string log = ReadFile(logFile);
    EXPECT_NE(log.find("Receive Thread Created"), std::string::npos) << log;
    EXPECT_NE(log.find("******   Exit$   ******"), std::string::npos) << log;
}
