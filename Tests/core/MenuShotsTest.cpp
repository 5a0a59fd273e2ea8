// The README's main-menu pictures, taken from the real game's window at 1280 by 720: the main column with the
// mouse over HOW TO PLAY, and the audio page in German. Runs only with OSTREL_SHOTS_DIR naming the folder the
// pictures go to (docs/); elsewhere it is skipped.
#include "support/RunningGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using GameRun::WaitUntil;

namespace
{
constexpr auto MenuDeadline = std::chrono::seconds(120);

/// RETURN skips the intro's logos until the main menu has loaded and its loading screen is gone.
bool ReachTheMainMenu(RunningGame& game)
{
    const auto menuLoading = [&] { return game.Output().find("Loading level: lvl_MainMenu") != std::string::npos; };
    const auto menuShown = [&] {
        const std::string output = game.Output();
        const auto loaded = output.find("Loading level: lvl_MainMenu");
        return loaded != std::string::npos && output.find("LOADING_STATUS_HIDDEN", loaded) != std::string::npos;
    };
    if (!game.WaitForStart() || !game.PressUntil("Return", menuLoading) || !WaitUntil(menuShown, MenuDeadline))
        return false;
    // The column fades in over some frames.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    return true;
}

/// Puts the mouse at the window pixel. The game reads the mouse in relative mode, where a warped pointer shows no
/// motion: a motion larger than any window pushes it into the top-left corner, and a second one moves it there.
void MoveMouse(RunningGame& game, int x, int y)
{
    game.Send("mousemove_relative -- -10000 -10000 mousemove_relative -- " + std::to_string(x) + " " +
              std::to_string(y));
}
}

TEST(MenuShots, TheMainColumnAndTheGermanAudioPage)
{
    const char* shots = std::getenv("OSTREL_SHOTS_DIR");
    if (!shots)
        GTEST_SKIP() << "OSTREL_SHOTS_DIR names no folder for the pictures";
    const std::filesystem::path folder(shots);
    {
        RunningGame game("1,0,0,0.80,0.80,0.80,0.70,0,1280,720");
        ASSERT_TRUE(ReachTheMainMenu(game)) << game.Output();
        MoveMouse(game, 190, 246);   // over HOW TO PLAY
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_TRUE(SaveForeignWindowPicture(game.Window(), (folder / "main-menu.png").string()));
        CloseAndExpectCleanExit(game);
    }
    {
        RunningGame game("0,0,0,0.80,0.80,0.80,0.70,0,1280,720");
        ASSERT_TRUE(ReachTheMainMenu(game)) << game.Output();
        MoveMouse(game, 1270, 710);   // clear of every entry
        // OPTIONS (CONTINUE is skipped without a save), then AUDIO, the options page's first entry.
        for (const char* key : {"Down", "Return", "Return"})
        {
            game.Send(std::string("keydown ") + key + " sleep 0.1 keyup " + key);
            // A key is taken once the page it goes to has faded in.
            std::this_thread::sleep_for(std::chrono::seconds(3));
        }
        // The pages fade in over some frames.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        EXPECT_TRUE(SaveForeignWindowPicture(game.Window(), (folder / "main-menu-audio-de.png").string()));
        CloseAndExpectCleanExit(game);
    }
}
