// The real executable under the test's X display, driven from outside as a player would (Tests/support/RunningGame.h).
#include "support/RunningGame.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using GameRun::RetryAfter;
using GameRun::Shell;
using GameRun::WaitUntil;

/// The root sections' durations of every dump in a profiler log, in order.
std::vector<double> RootSeconds(const std::string& log)
{
    std::vector<double> seconds;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("->Engine", 0) == 0)
            if (const auto at = line.find("Time: "); at != std::string::npos)
                seconds.push_back(std::atof(line.c_str() + at + 6));
    return seconds;
}

/// The level after the given one in the game's level list.
std::string LevelAfter(const std::string& level)
{
    const std::vector<std::string> order = {"lvl_Intro", "lvl_MainMenu", "lvl_World01"};
    const auto it = std::find(order.begin(), order.end(), level);
    return it == order.end() || it + 1 == order.end() ? level : *(it + 1);
}
}

TEST(GameKeysEndToEnd, TheWindowIsTheGameSizeAtItsPlaceAndClosingItEndsTheRun)
{
    int desktopWidth = 0, desktopHeight = 0;
    std::istringstream(Shell("xdotool getdisplaygeometry")) >> desktopWidth >> desktopHeight;
    ASSERT_GT(desktopWidth, 0);
    struct Case
    {
        const char* settings;   // empty: a first run, which plays full screen
        int x, y, width, height;
    };
    // The window opens at (200, 200); the renderer's start applies the chosen mode and resolution, which
    // places the window at the screen's top-left corner with exactly the chosen client area.
    const Case cases[] = {{"", 0, 0, desktopWidth, desktopHeight},
                          {"1,0,0,0.80,0.80,0.80,0.70,0,1280,720", 0, 0, 1280, 720}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        RunningGame game(c.settings);
        ASSERT_TRUE(game.WaitForStart()) << game.Output();
        WindowGeometry geometry;
        ASSERT_TRUE(ForeignWindowGeometry(game.Window(), geometry)) << game.Window() << "\n" << game.Output();
        EXPECT_EQ(geometry.width, c.width);
        EXPECT_EQ(geometry.height, c.height);
        EXPECT_EQ(geometry.x, c.x);
        EXPECT_EQ(geometry.y, c.y);
        CloseAndExpectCleanExit(game);
    }
}

TEST(GameKeysEndToEnd, WithoutADisplayTheGameEndsWithTheWindowErrorInsteadOfRunningUnseen)
{
    // A display number no X server here listens on.
    int unused = 4000;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(unused) + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused)))
        ++unused;
    RunningGame game("1,0,0,0.80,0.80,0.80,0.70,0,640,360", "", {"DISPLAY=:" + std::to_string(unused)});
    // SDL would otherwise fall back on its offscreen driver and the game play on in a window nobody sees.
    ASSERT_TRUE(WaitUntil([&] { return game.HasExited(); }, std::chrono::seconds(60))) << game.Output();
    EXPECT_EQ(game.ExitStatus(), 1) << game.Output();
    EXPECT_NE(game.Output().find("Call to RegisterClassEx Failed"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("Loading level: "), std::string::npos) << game.Output();
}

TEST(GameKeysEndToEnd, F11WritesBothProfilerLogsAtSixtyFramesASecond)
{
    // A small window, so that a software rasteriser on a busy machine keeps the frame short.
    RunningGame game("1,0,0,0.80,0.80,0.80,0.70,0,640,360");
    ASSERT_TRUE(game.WaitForStart()) << game.Output();
    // A few dumps, so one frame stretched by a busy machine does not decide the rate.
    constexpr std::size_t Dumps = 3;
    for (std::size_t dump = 1; dump <= Dumps; ++dump)
    {
        ASSERT_TRUE(game.PressUntil("F11", [&] {
            return RootSeconds(game.LogStartingWith("ProfilerData (")).size() >= dump &&
                   RootSeconds(game.LogStartingWith("Profiler2Data (")).size() >= dump;
        })) << "dump " << dump << "\n" << game.Output();
    }
    std::vector<double> update = RootSeconds(game.LogStartingWith("ProfilerData ("));
    const std::vector<double> main = RootSeconds(game.LogStartingWith("Profiler2Data ("));
    // The update thread's frame holds the frame-rate wait, so no frame ends before the target of 1/60 s;
    // how close to it a frame stays depends on the machine, which the frame-loop benchmark measures.
    for (double seconds : update)
        EXPECT_GE(seconds, 1.0 / 60.0 - 0.0005);
    EXPECT_NE(game.LogStartingWith("ProfilerData (").find("->FRC"), std::string::npos);
    for (double seconds : main)
        EXPECT_GT(seconds, 0.0);
    EXPECT_NE(game.LogStartingWith("Profiler2Data (").find("->Graphics"), std::string::npos);
    CloseAndExpectCleanExit(game);
}

TEST(GameKeysEndToEnd, NGoesToTheNextLevelAndF5LoadsTheSameLevelAgain)
{
    RunningGame game;
    ASSERT_TRUE(game.WaitForStart()) << game.Output();
    struct Step
    {
        const char* key;
        bool nextLevel;
    };
    for (const Step& step : {Step{"n", true}, Step{"F5", false}, Step{"n", true}})
    {
        const std::vector<std::string> before = game.LoadedLevels();
        const std::string expected = step.nextLevel ? LevelAfter(before.back()) : before.back();
        ASSERT_TRUE(game.PressUntil(step.key, [&] { return game.LoadedLevels().size() > before.size(); }))
            << step.key << "\n" << game.Output();
        EXPECT_EQ(game.LoadedLevels()[before.size()], expected) << step.key << "\n" << game.Output();
    }
    CloseAndExpectCleanExit(game);
}

namespace
{
/// The camera eyes the game printed while F10 was held, in order.
std::vector<glm::vec3> EyePositions(const std::string& output)
{
    std::vector<glm::vec3> eyes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        glm::vec3 eye(0.0f);
        if (std::sscanf(line.c_str(), "CamPos: %f, %f, %f", &eye.x, &eye.y, &eye.z) == 3)
            eyes.push_back(eye);
    }
    return eyes;
}

/// Holds the keys on the game's window once for the seconds and returns the eyes printed meanwhile.
std::vector<glm::vec3> HoldKeysOnce(RunningGame& game, const std::string& keys, double seconds)
{
    const std::size_t before = EyePositions(game.Output()).size();
    std::string down, up;
    std::istringstream names(keys + " F10");
    for (std::string key; names >> key;)
    {
        down += " keydown " + key;
        up += " keyup " + key;
    }
    Shell("xdotool windowfocus --sync " + std::to_string(game.Window()) + down + " sleep " + std::to_string(seconds) +
          up);
    WaitUntil([&] { return EyePositions(game.Output()).size() > before; }, RetryAfter);
    std::vector<glm::vec3> eyes = EyePositions(game.Output());
    eyes.erase(eyes.begin(), eyes.begin() + static_cast<std::ptrdiff_t>(std::min(before, eyes.size())));
    return eyes;
}

/// Holds the keys on the game's window for the seconds (F10 with them, so the eye is printed all along) and
/// returns the eyes printed meanwhile; empty when the window had no focus. The game counts a key as held only
/// once it is down over two frames, and a busy machine's frame may outlast the hold: a hold that printed no eye
/// is made twice as long, up to eight times.
std::vector<glm::vec3> HoldKeys(RunningGame& game, const std::string& keys, double seconds)
{
    std::vector<glm::vec3> eyes;
    for (double hold = seconds; eyes.empty() && hold <= 8.0 * seconds; hold *= 2.0)
        eyes = HoldKeysOnce(game, keys, hold);
    return eyes;
}

// Each stage waits on the game's own state, never on the clock; a busy machine that draws a frame a second still
// gets there, so a stage fails only when this generous time has passed.
constexpr auto StageTimeout = std::chrono::seconds(180);

/// The level began to load and its loading screen has gone since.
bool LoadingScreenGoneIn(RunningGame& game, const char* level)
{
    const std::string output = game.Output();
    const auto loaded = output.find(std::string("Loading level: ") + level);
    return loaded != std::string::npos && output.find("LOADING_STATUS_HIDDEN", loaded) != std::string::npos;
}

/// Holds F10 until the game has drawn the frames (counted by the eyes it prints).
bool WaitFrames(RunningGame& game, std::size_t frames)
{
    std::size_t seen = 0;
    return WaitUntil([&] { return (seen += HoldKeys(game, "", 0.3).size()) >= frames; }, StageTimeout);
}
}

TEST(GameKeysEndToEnd, TheWorldLevelsPlayerWalksJumpsLooksAroundAndComesBackFromTheLavaAtTheGateCheckpoint)
{
    // A busy machine draws few frames a second, and the per-frame speeds walk, jump and fall slowly then.
    RunningGame game("1,0,0,0.80,0.80,0.80,0.70,0,640,360");
    ASSERT_TRUE(game.WaitForStart()) << game.Output();
    for (std::size_t levels : {2u, 3u})
        ASSERT_TRUE(game.PressUntil("n", [&] { return game.LoadedLevels().size() >= levels; })) << game.Output();
    ASSERT_EQ(game.LoadedLevels().back(), "lvl_World01");
    ASSERT_TRUE(WaitUntil([&] { return LoadingScreenGoneIn(game, "lvl_World01"); }, StageTimeout)) << game.Output();

    // Standing at the start until the loading screen lets the player go: the eye is 10 above the player.
    glm::vec3 start(0.0f);
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<glm::vec3> eyes = HoldKeys(game, "", 0.2);
        if (eyes.empty())
            return false;
        start = eyes.back();
        return glm::distance(start, glm::vec3(150.0f, 244.5f, 250.0f)) < 1.0f;
    }, StageTimeout)) << game.Output();

    // W walks down the walkway along +x.
    glm::vec3 walked = start;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<glm::vec3> eyes = HoldKeys(game, "w", 0.5);
        if (!eyes.empty())
            walked = eyes.back();
        return walked.x > start.x + 10.0f;
    }, StageTimeout)) << game.Output();
    EXPECT_NEAR(walked.z, 250.0f, 0.5f);
    EXPECT_NEAR(walked.y, start.y, 0.5f);

    // Space jumps: the eye rises and comes down again.
    float highest = walked.y;
    ASSERT_TRUE(WaitUntil([&] {
        for (const glm::vec3& eye : HoldKeys(game, "space", 0.3))
            highest = std::max(highest, eye.y);
        return highest > walked.y + 3.0f;
    }, StageTimeout)) << game.Output();
    // Down again before walking on: on slow frames a walk begun in the air crosses the gate post's checkpoint
    // above its trigger and the player comes back at the level start instead.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<glm::vec3> eyes = HoldKeys(game, "", 0.3);
        return !eyes.empty() && std::abs(eyes.back().y - walked.y) < 0.1f;
    }, StageTimeout)) << game.Output();

    // On into the lava strip: the screen fades out, the player comes back at the gate post's checkpoint.
    bool passedTheGate = false, backAtTheGate = false;
    ASSERT_TRUE(WaitUntil([&] {
        for (const glm::vec3& eye : HoldKeys(game, "w", 0.5))
        {
            passedTheGate = passedTheGate || eye.x > 234.0f;
            backAtTheGate = passedTheGate && glm::distance(eye, glm::vec3(230.0f, 244.5f, 250.0f)) < 1.0f;
        }
        return backAtTheGate;
    }, StageTimeout)) << game.Output();

    // The mouse turns the view: walking on now leaves the walkway's centre line.
    Shell("xdotool mousemove --window " + std::to_string(game.Window()) + " 320 180");
    for (int i = 0; i < 5; ++i)
        Shell("xdotool mousemove_relative -- -40 0");
    glm::vec3 turned(230.0f, 244.5f, 250.0f);
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<glm::vec3> eyes = HoldKeys(game, "w", 0.3);
        if (!eyes.empty())
            turned = eyes.back();
        return std::fabs(turned.z - 250.0f) > 1.0f;
    }, StageTimeout)) << game.Output();
    CloseAndExpectCleanExit(game);
}

TEST(GameKeysEndToEnd, ContinuePutsThePlayerWhereTheTransitionSavedAndThePauseMenuLeavesForTheMainMenu)
{
    // The save the world level's transition point writes: the amber area, looking along +x, its fog and sun.
    const std::string save = "600.00000,236.00000,250.00000,1.00000,0.00000,0.00000,450.00000,30.00000,0.85000,"
                             "0.55000,0.30000,1.00000,0.75000,0.45000,0.50000,-0.60000,0.30000";
    RunningGame game("1,0,0,0.80,0.80,0.80,0.70,0,640,360", save);
    ASSERT_TRUE(game.WaitForStart()) << game.Output();
    ASSERT_TRUE(game.PressUntil("n", [&] { return game.LoadedLevels().size() >= 2; })) << game.Output();
    ASSERT_EQ(game.LoadedLevels().back(), "lvl_MainMenu");

    // Once the menu's loading screen has gone, DOWN moves from NEW GAME to CONTINUE (enabled by the save) and
    // RETURN continues the saved game.
    const auto hiddenIn = [&](const char* level) { return LoadingScreenGoneIn(game, level); };
    ASSERT_TRUE(WaitUntil([&] { return hiddenIn("lvl_MainMenu"); }, StageTimeout)) << game.Output();
    // The main column fades in over ten frames after that; the menu takes keys once it has.
    ASSERT_TRUE(WaitFrames(game, 20)) << game.Output();
    const std::string id = std::to_string(game.Window());
    Shell("xdotool windowfocus --sync " + id + " keydown Down sleep 0.1 keyup Down");
    ASSERT_TRUE(WaitFrames(game, 3)) << game.Output();
    ASSERT_TRUE(game.PressUntil("Return", [&] { return game.LoadedLevels().size() >= 3; })) << game.Output();
    ASSERT_EQ(game.LoadedLevels().back(), "lvl_World01");

    // The player stands in the amber area, 10 below the eye, not at the level's start.
    glm::vec3 eye(0.0f);
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<glm::vec3> eyes = HoldKeys(game, "", 0.2);
        if (eyes.empty())
            return false;
        eye = eyes.back();
        return glm::distance(eye, glm::vec3(600.0f, 244.5f, 250.0f)) < 1.0f;
    }, StageTimeout)) << eye.x << " " << eye.y << " " << eye.z << "\n" << game.Output();

    // Once the loading screen has gone, ESCAPE pauses and opens the pause menu (its fader and column take twenty
    // frames); MAIN MENU leaves for the main menu.
    ASSERT_TRUE(WaitUntil([&] { return hiddenIn("lvl_World01"); }, StageTimeout)) << game.Output();
    // Frames are counted by the eyes printed while F10 is held (the camera prints them while paused too), so a
    // slow machine's frame rate decides no step. UP from RESUME wraps to MAIN MENU.
    const auto waitFrames = [&](std::size_t frames) { return WaitFrames(game, frames); };
    Shell("xdotool windowfocus --sync " + id + " keydown Escape sleep 0.1 keyup Escape");
    ASSERT_TRUE(waitFrames(30)) << game.Output();
    Shell("xdotool windowfocus --sync " + id + " keydown Up sleep 0.1 keyup Up");
    ASSERT_TRUE(waitFrames(3)) << game.Output();
    ASSERT_TRUE(game.PressUntil("Return", [&] { return game.LoadedLevels().size() >= 4; })) << game.Output();
    EXPECT_EQ(game.LoadedLevels().back(), "lvl_MainMenu");
    CloseAndExpectCleanExit(game);
}
