// The sample world played through from outside: the real game under the test's display, driven stage by stage by
// the route files Tests/route/SampleWorld.route, PuzzleWing.route and WorldRoad.route, with a picture of the window
// at the end of each stage.
#include "core/PlayRoute.h"
#include "core/RouteRunner.h"
#include "support/RunningGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Reads the route files without launching the game, so a line the parser rejects shows up here at
// once instead of as a failure inside a long play-through.
TEST(PlayRoute, EveryLineOfTheShippedRoutesIsRead)
{
    for (const char* name : {"SampleWorld.route", "PuzzleWing.route", "WorldRoad.route"})
    {
        PlayRoute route;
        std::string error;
        // Only the folder of OSTREL_ROUTE_FILE is used; the file name is swapped for each route,
        // so all three must lie side by side.
        const std::filesystem::path file = std::filesystem::path(OSTREL_ROUTE_FILE).parent_path() / name;
        ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(file), route, error)) << name << ": " << error;
        EXPECT_FALSE(route.settings.empty()) << name;
        // Fatal, unlike the settings check above, because the next line calls front() on the
        // stages.
        ASSERT_FALSE(route.stages.empty()) << name;
        // RouteRunner has no game until a "start" input creates one, and without a game every
        // awaited state and every steered move fails.
        EXPECT_EQ(route.stages.front().steps.front().inputs.front().front(), "start") << name;
    }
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
    // The two spaces inside "A  B" survive while the one at the line's end is dropped.
    EXPECT_EQ(step.until, (std::vector<std::string>{"printed", "A  B"}));
    EXPECT_EQ(step.line, 3);
}

namespace
{
/// Plays the named route file beside the shipped one, its pictures in the play-through folder plus the suffix.
void PlayRouteFile(const std::string& name, const std::string& pictureSuffix, bool startsFromASave)
{
    PlayRoute route;
    std::string error;
    const std::filesystem::path file = std::filesystem::path(OSTREL_ROUTE_FILE).parent_path() / name;
    ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(file), route, error)) << error;
    // The save line must be present exactly when the caller expects one, so a route cannot
    // silently begin at the wrong place.
    ASSERT_EQ(route.save.empty(), !startsFromASave) << name;
    // The suffix is joined to the text before it becomes a path, so "-wing" names a sibling folder
    // and clearing it leaves the other routes' pictures alone.
    const std::filesystem::path pictures = std::string(OSTREL_PLAYTHROUGH_PICTURES) + pictureSuffix;
    std::filesystem::remove_all(pictures);
    std::filesystem::create_directories(pictures);
    std::printf("Pictures of the stages: %s\n", pictures.c_str());

    // Stops at the first stage with a fatal failure, since later stages build on the state the
    // earlier ones reach.
    RouteRunner(route, pictures).PlayAllStages();
}
}

TEST(PlayThroughEndToEnd, TheSampleWorldIsPlayedAlongTheRouteWithAPictureOfEachStage)
{
    PlayRouteFile("SampleWorld.route", "", false);
}

TEST(PlayThroughEndToEnd, TheRoadFromTheStartOpensTheLaserDoorSolvesARingAndTakesTheFirstTransition)
{
    PlayRouteFile("PuzzleWing.route", "-wing", false);
}

TEST(PlayThroughEndToEnd, TheRoadFromTheAmberAreaLeadsOverTheSetPiecesAndTheLightWallIntoTheFinalRoom)
{
    // The road starts where the level transition behind the ring doors saves.
    PlayRouteFile("WorldRoad.route", "-road", true);
}
