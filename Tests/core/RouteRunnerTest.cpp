// The route's closed-loop steps and what they read: the parts that need no running game.
#include "core/PlayRoute.h"
#include "core/RouteRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A "walk" or "aim" line makes a step by itself, its words kept in steer with inputs and until
// left empty. Input lines such as "shoot" gather in one step instead, until an "until" line closes
// it.
TEST(PlayRoute, ClosedLoopMovesAreStepsOfTheirOwnAndTheSaveLineIsKept)
{
    PlayRoute route;
    std::string error;
    ASSERT_TRUE(ParsePlayRoute("save 1020,236,250\nstage room 300\n  walk 1040 250\n  aim 1050 240 262 0.5\n"
                               "  shoot\n  shoot-right\n  until printed COLUMN\n  walk 1060 250 2.5\n",
                               route, error))
        << error;
    EXPECT_EQ(route.save, "1020,236,250");
    ASSERT_EQ(route.stages.size(), 1u);
    const std::vector<RouteStep>& steps = route.stages[0].steps;
    // Six lines under the stage give four steps: walk, aim, the two shots joined with their
    // "until", and the last walk.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].steer, (std::vector<std::string>{"walk", "1040", "250"}));
    EXPECT_TRUE(steps[0].inputs.empty());
    EXPECT_TRUE(steps[0].until.empty());
    EXPECT_EQ(steps[1].steer, (std::vector<std::string>{"aim", "1050", "240", "262", "0.5"}));
    EXPECT_EQ(steps[2].inputs, (std::vector<std::vector<std::string>>{{"shoot"}, {"shoot-right"}}));
    EXPECT_EQ(steps[2].until, (std::vector<std::string>{"printed", "COLUMN"}));
    EXPECT_TRUE(steps[2].steer.empty());
    EXPECT_EQ(steps[3].steer, (std::vector<std::string>{"walk", "1060", "250", "2.5"}));
    EXPECT_EQ(steps[3].line, 8);
}

TEST(PlayRoute, AClosedLoopMoveThatCannotBeReadIsNamedWithItsLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"stage a\n  walk 1\n", "line 2: walk: wrong number of words"},
        {"stage a\n  walk 1 2 3 4\n", "line 2: walk: wrong number of words"},
        {"stage a\n  aim 1 2 x\n", "line 2: aim: \"x\" is not a number"},
        {"stage a\n  shoot\n  walk 1 2\n", "line 3: inputs without an \"until\" before \"walk\""},
        {"stage a\n  shoot 3\n  until exited\n", "line 2: shoot: wrong number of words"},
        {"stage a\n  until exited\nsave 1,2,3\n", "line 3: \"save\" comes once, before the first stage, with the "
                                                 "save file's line"},
    };
    for (const Case& c : cases)
    {
        PlayRoute route;
        std::string error;
        EXPECT_FALSE(ParsePlayRoute(c.text, route, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(RouteRunner, AViewIsAnEyeCompletedByTheLookDirectionPrintedAfterIt)
{
    const std::vector<CameraView> views = PrintedViews("CamPos: 1.000000, 2.000000, 3.000000\n"
                                                       "CamDir: 0.000000, 0.000000, -1.000000\n"
                                                       "GAME_PAUSED\n"
                                                       "CamDir: 1.000000, 0.000000, 0.000000\n"
                                                       "CamPos: 4.000000, 5.000000, 6.000000\n"
                                                       "a line of another thread\n"
                                                       "CamDir: 0.000000, 1.000000, 0.000000\n"
                                                       "CamPos: 7.000000, 8.000000, 9.000000\n");
    // Three "CamPos" and three "CamDir" lines give only two views. The direction after GAME_PAUSED
    // finds no eye waiting, as the first eye is already complete, and the last eye has no
    // direction yet. The stray line between an eye and its direction does not part them.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].eye, glm::vec3(1, 2, 3));
    EXPECT_EQ(views[0].direction, glm::vec3(0, 0, -1));
    EXPECT_EQ(views[1].eye, glm::vec3(4, 5, 6));
    EXPECT_EQ(views[1].direction, glm::vec3(0, 1, 0));
}
