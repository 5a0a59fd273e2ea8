/*
 * Runs the built game as a separate process and judges the sound it wrote to a wave file.
 * WorldFirstGame first builds a temporary game folder of links to the shipped one, with its own
 * level list. The test then points OpenAL Soft at a wave writer, runs the executable from that
 * folder and measures the recording. The folder must outlive all of this, since the config, the
 * log and the recording lie in it and its destructor deletes them.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace audiotest;

namespace
{
namespace fs = std::filesystem;

/// The shipped game folder seen through links, except the level list, which starts the world level at once.
struct WorldFirstGame
{
    fs::path root = fs::path(WaveFolder()) / "game";

    WorldFirstGame()
    {
        const fs::path game = OSTREL_GAME_DIR;
        // Assets and Levels are real directories here, so the loops below skip those names and
        // link their contents instead.
        fs::create_directories(root / "Assets" / "Levels");
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() != "Assets")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(game / "Assets"))
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), root / "Assets" / entry.path().filename());
        // The level list is not linked, because writing the new one through a link would overwrite
        // the shipped file.
        for (const auto& entry : fs::directory_iterator(game / "Assets" / "Levels"))
            if (entry.path().filename() != "ListLevels.xml")
                fs::create_symlink(entry.path(), root / "Assets" / "Levels" / entry.path().filename());
        // The shipped list with the world level's start flag the only one set.
        std::stringstream list;
        list << std::ifstream(game / "Assets" / "Levels" / "ListLevels.xml").rdbuf();
        std::string text = list.str();
        const std::string on = "<initLevel value=\"true\"/>", off = "<initLevel value=\"false\"/>";
        // The replacement text does not contain the searched text, so each pass removes one match
        // and the loop ends.
        for (size_t at = text.find(on); at != std::string::npos; at = text.find(on))
            text.replace(at, on.size(), off);
        // All flags are off by now, so the first one after the level's name is switched on. If the
        // name is absent, both searches give npos and the list stays without a start level.
        const size_t world = text.find(off, text.find("name=\"lvl_World01\""));
        if (world != std::string::npos)
            text.replace(world, off.size(), on);
        std::ofstream(root / "Assets" / "Levels" / "ListLevels.xml") << text;
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped files stay.
    ~WorldFirstGame() { fs::remove_all(root); }
};
}

TEST(GameSoundEndToEnd, TheGameWritesAudibleSoundFromTheWorldLevel)
{
    WorldFirstGame game;
    const std::string out = (game.root / "out.wav").string();
    const std::string config = out + ".conf";
    // The temporary stream closes at the end of this statement, so the config is complete on disk
    // before the game starts.
    std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 22050\nhrtf = false\n"
                             "[wave]\nfile = "
                          << out << "\n";
    const std::string command = "cd '" + game.root.string() + "' && env XDG_CONFIG_HOME='" +
                                (game.root / "xdg").string() +
                                "' OSTREL_EXIT_URL= OSTREL_MESSAGE_BOXES=0 OSTREL_QUIT_AFTER_FRAMES=30 "
                                "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + config + "' '" OSTREL_EXECUTABLE
                                "' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(game.root / "run.log").rdbuf();
    const SoundSamples written = ReadOutput(out);
    ASSERT_EQ(written.channels, 2);
    // A negative onset means no sound was found, so it must be ruled out before it serves as the
    // start of the measured range.
    const double start = Onset(written);
    ASSERT_GE(start, 0.0) << "silent";
    EXPECT_GT(Rms(written, start, Seconds(written)), 0.02) << "the humming stone plays";
}
