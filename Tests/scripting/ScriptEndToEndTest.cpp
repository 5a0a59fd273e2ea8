/*
 * Runs the built game as a separate process and judges it by its log. A scratch copy of the game
 * folder is put together first, with links for the files that stay the same and real files for the
 * two that change. The game then runs a fixed number of frames inside it, with both output streams
 * going to a log file. The test searches that log for script errors and for the positions the
 * changed script printed. The scratch folder must outlive the run and the reading of the log, so
 * the fixture object lives for the whole test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error.
std::string ReadText(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// The shipped game folder seen through links, with two changes: the level list starts the world level at once,
/// and the world level's bobber script also prints where its cube is every 20 frames.
struct WorldFirstScriptedGame
{
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("ostrel_lua_e2e_" + std::to_string(::getpid()));

    WorldFirstScriptedGame()
    {
        const fs::path game = OSTREL_GAME_DIR;
        // A leftover folder must go first, since create_symlink fails on a name that already
        // exists.
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Levels");
        fs::create_directories(root / "Assets" / "Lua");
        // A folder holding a changed file has to be a real one; its other entries are links.
        // Writing through a link would change the shipped file itself.
        LinkAllBut(game, root, "Assets");
        LinkAllBut(game / "Assets", root / "Assets", "Levels", "Lua");
        LinkAllBut(game / "Assets" / "Levels", root / "Assets" / "Levels", "ListLevels.xml");
        LinkAllBut(game / "Assets" / "Lua", root / "Assets" / "Lua", "Bobber.lua");
        std::ofstream(root / "Assets" / "Levels" / "ListLevels.xml") << WorldFirst(ReadText(game / "Assets/Levels/ListLevels.xml"));
        // The added text keeps the shipped Update in a local and defines a new one that calls it.
        // With 80 frames it can print at frames 20, 40, 60 and 80.
        std::ofstream(root / "Assets" / "Lua" / "Bobber.lua") << ReadText(game / "Assets/Lua/Bobber.lua") << R"(
local shippedUpdate = Update
local frames = 0
function Update(obj)
    shippedUpdate(obj)
    frames = frames + 1
    if frames % 20 == 0 then
        local p = obj:GetPosition()
        print(string.format("Bobber at %.3f %.3f %.3f", p.x, p.y, p.z))
    end
end
)";
    }
    // remove_all deletes links without following them, so the shipped files stay.
    ~WorldFirstScriptedGame() { fs::remove_all(root); }

    static void LinkAllBut(const fs::path& from, const fs::path& to, const char* skip, const char* skip2 = "")
    {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != skip && entry.path().filename() != skip2)
                fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    // The shipped list with the world level's start flag the only one set.
    static std::string WorldFirst(std::string text)
    {
        const std::string on = "<initLevel value=\"true\"/>", off = "<initLevel value=\"false\"/>";
        for (size_t at = text.find(on); at != std::string::npos; at = text.find(on))
            text.replace(at, on.size(), off);
        // All flags are off by now, so the first one after the level's name is the one to turn on.
        // If the name is not found, the search starts at npos, finds nothing, and every flag stays
        // off.
        const size_t world = text.find(off, text.find("name=\"lvl_World01\""));
        if (world != std::string::npos)
            text.replace(world, off.size(), on);
        return text;
    }
};
}

TEST(ScriptEndToEnd, TheGameRunsTheWorldLevelsScriptsAndTheBobberMoves)
{
    WorldFirstScriptedGame game;
    const std::string command = "cd '" + game.root.string() + "' && env XDG_CONFIG_HOME='" +
                                (game.root / "xdg").string() +
                                "' OSTREL_EXIT_URL= OSTREL_MESSAGE_BOXES=0 OSTREL_QUIT_AFTER_FRAMES=80 "
                                "ALSOFT_DRIVERS=null '" OSTREL_EXECUTABLE "' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(game.root / "run.log");
    const std::string log = ReadText(game.root / "run.log");
    EXPECT_EQ(log.find("SYNTAX ERROR"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error updating the behavior"), std::string::npos) << log;
    // A set keeps different texts only, so a cube that stands still gives one entry however often
    // it prints.
    std::set<std::string> places;
    const std::regex place("Bobber at [-0-9. ]+");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), place); it != std::sregex_iterator(); ++it)
        places.insert(it->str());
    EXPECT_GE(places.size(), 2u) << "the cube is seen at two places at least\n" << log;
}
