// The final room played to the end from outside: the real game under the test's display, started from a save at
// the room's entrance and driven stage by stage by Tests/route/FinalRoom.route (the heart sphere, the bridges and
// the elevator ride, the circular door, the wardrobe, the game end and back to the main menu), with a picture of
// the window at the end of each stage.
#include "core/PlayRoute.h"
#include "core/RouteRunner.h"
#include "support/RunningGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
bool HasStage(const PlayRoute& route, const std::string& name)
{
    return std::any_of(route.stages.begin(), route.stages.end(),
                       [&](const RouteStage& stage) { return stage.name == name; });
}
}

TEST(FinalRoomRoute, TheShippedRouteIsReadAndStartsFromASaveAtTheRoomsEntrance)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(OSTREL_FINAL_ROOM_ROUTE_FILE), route, error)) << error;
    EXPECT_FALSE(route.settings.empty());
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ASSERT_EQ(std::sscanf(route.save.c_str(), "%f,%f,%f", &x, &y, &z), 3) << route.save;
    // The room spans x 1000..1600; its entrance is where the final transition lands.
    EXPECT_GT(x, 1000.0f);
    EXPECT_LT(x, 1600.0f);
    // The stages whose pictures the documentation shows, and the way out: a clean exit closes the route.
    for (const char* stage : {"elevator-ride", "circular-door-open", "wardrobe-lit", "the-ending", "back-to-menu"})
        EXPECT_TRUE(HasStage(route, stage)) << stage;
    ASSERT_FALSE(route.stages.empty());
    const RouteStep& last = route.stages.back().steps.back();
    EXPECT_EQ(last.until.front(), "exited");
}

TEST(FinalRoomEndToEnd, TheFinalSequenceRunsFromTheEntranceToTheEndingAndBackToTheMainMenu)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute(GameRun::Contents(OSTREL_FINAL_ROOM_ROUTE_FILE), route, error)) << error;
    const std::filesystem::path pictures = OSTREL_FINAL_ROOM_PICTURES;
    std::filesystem::remove_all(pictures);
    std::filesystem::create_directories(pictures);
    std::printf("Pictures of the stages: %s\n", pictures.c_str());

    RouteRunner(route, pictures).PlayAllStages();
}
