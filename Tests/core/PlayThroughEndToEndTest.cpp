// The sample world played through from outside: the real game under the test's display, driven stage by stage by
// the route file Tests/route/SampleWorld.route, with a picture of the window at the end of each stage.
#include "core/ForeignWindow.h"
#include "core/PlayRoute.h"
#include "support/RunningGame.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr float Near = 1.0f;  // the distance a position may be off when the route gives none
constexpr const char* EyeLine = "CamPos: %f, %f, %f";

/// The distance allowed around the position of an "until saved" or "until eye": its fourth number, if given.
float Within(const std::vector<std::string>& until)
{
    return until.size() > 4 ? std::strtof(until[4].c_str(), nullptr) : Near;
}

glm::vec3 Vec3(const std::vector<std::string>& words, std::size_t first)
{
    return {std::strtof(words[first].c_str(), nullptr), std::strtof(words[first + 1].c_str(), nullptr),
            std::strtof(words[first + 2].c_str(), nullptr)};
}

/// The lines of the text, from the offset on.
std::vector<std::string> LinesFrom(const std::string& text, std::size_t offset)
{
    std::vector<std::string> lines;
    std::istringstream in(offset < text.size() ? text.substr(offset) : "");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The camera eyes printed in the lines, in order.
std::vector<glm::vec3> Eyes(const std::vector<std::string>& lines)
{
    std::vector<glm::vec3> eyes;
    for (const std::string& line : lines)
    {
        glm::vec3 eye(0.0f);
        if (std::sscanf(line.c_str(), EyeLine, &eye.x, &eye.y, &eye.z) == 3)
            eyes.push_back(eye);
    }
    return eyes;
}

/// Plays the route's stages on one game folder, which keeps the settings and the save file between runs.
class RoadPlayer
{
public:
    RoadPlayer(const PlayRoute& route, std::filesystem::path pictures) : route(route), pictures(std::move(pictures))
    {
    }

    void PlayStage(const RouteStage& stage, int number)
    {
        SCOPED_TRACE("stage " + stage.name + " (route line " + std::to_string(stage.line) + ")");
        const auto end = GameRun::Clock::now() + std::chrono::seconds(stage.timeoutSeconds);
        mark = game ? game->Output().size() : 0;
        for (const RouteStep& step : stage.steps)
        {
            if (!PlayStep(step, end))
            {
                const std::string output = game ? game->Output() : "";
                const std::filesystem::path file = pictures / (Prefix(number) + stage.name + ".txt");
                std::ofstream(file) << output;
                FAIL() << "route line " << step.line << ": the game did not reach \"" << Joined(step.until)
                       << "\" in " << stage.timeoutSeconds << " s; its whole output is in " << file.string()
                       << "\n" << Digest(output);
            }
            if (step.until[0] == "exited")
                ExpectCleanExit(*game);
        }
        if (game && !game->HasExited())
            TakePicture(stage, number);
    }

    void StopGame()
    {
        if (game && !game->HasExited())
            CloseAndExpectCleanExit(*game);
    }

private:
    bool PlayStep(const RouteStep& step, GameRun::Clock::time_point end)
    {
        std::string commands;
        for (const std::vector<std::string>& input : step.inputs)
        {
            if (input[0] == "start" && !Start(end))
                return false;
            if (input[0] == "close" && game)
                RequestForeignWindowClose(game->Window());
            commands += Commands(input);
        }
        const auto holds = [&] { return Holds(step.until); };
        bool held = false;
        if (commands.empty())
            held = GameRun::WaitUntil(holds, end - GameRun::Clock::now());
        else
            held = game && game->SendUntil(commands, holds, end - GameRun::Clock::now());
        if (held && game)
            mark = game->Output().size();
        return held;
    }

    bool Start(GameRun::Clock::time_point end)
    {
        if (!game)
            game = std::make_unique<RunningGame>(route.settings);
        else
            game->StartAgain();
        mark = 0;
        return game->WaitForStart(end - GameRun::Clock::now());
    }

    /// The xdotool commands of one input line; "" for the inputs that are not sent again.
    std::string Commands(const std::vector<std::string>& input) const
    {
        std::string commands;
        if (input[0] == "key")
            for (std::size_t i = 1; i < input.size(); ++i)
                commands += " keydown " + input[i] + " sleep 0.1 keyup " + input[i];
        if (input[0] == "hold")
        {
            std::string up;
            for (std::size_t i = 2; i < input.size(); ++i)
            {
                commands += " keydown " + input[i];
                up += " keyup " + input[i];
            }
            commands += " sleep " + input[1] + up;
        }
        // The game reads the mouse in relative mode, where a warped pointer shows no motion: the pointer is
        // pushed into the window's top-left corner by a motion larger than any window, then moved from there.
        if (input[0] == "mouse" || input[0] == "click")
            commands += " mousemove_relative -- -10000 -10000 mousemove_relative -- " + Pixel(input);
        if (input[0] == "click")
            commands += " click 1";
        if (input[0] == "turn")
            commands += " mousemove_relative -- " + input[1] + " " + input[2];
        return commands;
    }

    /// The window pixel of a position measured as the menus measure the mouse: -1 to 1 across, y up.
    std::string Pixel(const std::vector<std::string>& input) const
    {
        WindowGeometry geometry;
        if (game)
            ForeignWindowGeometry(game->Window(), geometry);
        const float x = std::strtof(input[1].c_str(), nullptr), y = std::strtof(input[2].c_str(), nullptr);
        const int px = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(geometry.width));
        const int py = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(geometry.height));
        return std::to_string(px) + " " + std::to_string(py);
    }

    bool Holds(const std::vector<std::string>& until) const
    {
        if (!game)
            return false;
        const std::string& wait = until[0];
        if (wait == "exited")
            return game->HasExited();
        if (wait == "saved")
            return SavedNear(Vec3(until, 1), Within(until));
        const std::vector<std::string> lines = LinesFrom(game->Output(), mark);
        if (wait == "printed")
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.rfind(until[1], 0) == 0; });
        if (wait == "level")
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line == GameRun::LoadingLine + until[1];
            });
        const std::vector<glm::vec3> eyes = Eyes(lines);
        if (wait == "frames")
            return eyes.size() >= static_cast<std::size_t>(std::atoi(until[1].c_str()));
        const glm::vec3 expected = Vec3(until, 1);
        return std::any_of(eyes.begin(), eyes.end(),
                           [&](const glm::vec3& eye) { return glm::distance(eye, expected) < Within(until); });
    }

    bool SavedNear(const glm::vec3& expected, float within) const
    {
        glm::vec3 saved(0.0f);
        const std::string text = GameRun::Contents(game->ConfigFolder() / "ostrel.sav");
        return std::sscanf(text.c_str(), "%f,%f,%f", &saved.x, &saved.y, &saved.z) == 3 &&
               glm::distance(saved, expected) < within;
    }

    /// "NN-": the stage's number in front of the names of its files.
    static std::string Prefix(int number)
    {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d-", number);
        return prefix;
    }

    /// The output without the eyes printed every frame, but for the last few.
    static std::string Digest(const std::string& output)
    {
        constexpr std::size_t EyesKept = 5;
        const std::vector<std::string> lines = LinesFrom(output, 0);
        std::size_t eyes = Eyes(lines).size();
        std::string digest;
        for (const std::string& line : lines)
        {
            const bool eye = line.rfind("CamPos: ", 0) == 0;
            if (!eye || eyes <= EyesKept)
                digest += line + "\n";
            if (eye)
                --eyes;
        }
        return digest;
    }

    void TakePicture(const RouteStage& stage, int number) const
    {
        const std::filesystem::path file = pictures / (Prefix(number) + stage.name + ".png");
        EXPECT_TRUE(SaveForeignWindowPicture(game->Window(), file.string())) << file;
    }

    static std::string Joined(const std::vector<std::string>& words)
    {
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        return text;
    }

    const PlayRoute& route;
    std::filesystem::path pictures;
    std::unique_ptr<RunningGame> game;
    std::size_t mark = 0;  // output offset from which the current step's state is looked for
};
}

TEST(PlayRoute, EveryLineOfTheShippedRouteIsRead)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(OSTREL_ROUTE_FILE), route, error)) << error;
    EXPECT_FALSE(route.settings.empty());
    ASSERT_FALSE(route.stages.empty());
    EXPECT_EQ(route.stages.front().steps.front().inputs.front().front(), "start");
}

TEST(PlayRoute, ALineItCannotReadIsNamedWithItsNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"stage a\n  key n\n", "end of the route: inputs without an \"until\" at the end of the stage"},
        {"key n\n", "line 1: an instruction before the first stage"},
        {"stage a\n  until saved 1 2\n", "line 2: until saved: wrong number of words"},
        {"stage a\n  until eye 1 2 3 near\n", "line 2: until eye: \"near\" is not a number"},
        {"stage a\n\n  hold w 0.5\n  until exited\n", "line 3: hold: \"w\" is not a number"},
        {"stage a\n  until floating\n", "line 2: unknown state \"floating\""},
        {"stage a\n  jump\n", "line 2: unknown instruction \"jump\""},
        {"stage a\n  key n\nstage b\n", "line 3: the stage before ends with inputs without an \"until\""},
        {"# nothing\n", "end of the route: no stage"},
    };
    for (const Case& c : cases)
    {
        PlayRoute route;
        std::string error;
        EXPECT_FALSE(ParsePlayRoute(c.text, route, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(PlayRoute, APrintedStateKeepsTheRestOfItsLineAndAStageItsTimeout)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute("settings 1,2\nstage walk 90\n  hold 0.5 w F10\n  until printed A  B \n", route,
                               error))
        << error;
    EXPECT_EQ(route.settings, "1,2");
    ASSERT_EQ(route.stages.size(), 1u);
    EXPECT_EQ(route.stages[0].timeoutSeconds, 90);
    ASSERT_EQ(route.stages[0].steps.size(), 1u);
    const RouteStep& step = route.stages[0].steps[0];
    EXPECT_EQ(step.inputs, (std::vector<std::vector<std::string>>{{"hold", "0.5", "w", "F10"}}));
    EXPECT_EQ(step.until, (std::vector<std::string>{"printed", "A  B"}));
    EXPECT_EQ(step.line, 3);
}

TEST(PlayThroughEndToEnd, TheSampleWorldIsPlayedAlongTheRouteWithAPictureOfEachStage)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(OSTREL_ROUTE_FILE), route, error)) << error;
    const std::filesystem::path pictures = OSTREL_PLAYTHROUGH_PICTURES;
    std::filesystem::remove_all(pictures);
    std::filesystem::create_directories(pictures);
    std::printf("Pictures of the stages: %s\n", pictures.c_str());

    RoadPlayer player(route, pictures);
    int number = 0;
    for (const RouteStage& stage : route.stages)
    {
        player.PlayStage(stage, ++number);
        if (HasFatalFailure())
            return;
    }
    player.StopGame();
}
