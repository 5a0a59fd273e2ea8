#pragma once

#include <string>
#include <vector>

/// One step of a stage: inputs sent (again and again) until the game shows the awaited state, or a closed-loop
/// move that steers the camera by what the game prints until it arrives.
struct RouteStep
{
    std::vector<std::vector<std::string>> inputs;  // each the words of one input line ("key", "Return")
    std::vector<std::string> until;                 // the words after "until" ("level", "lvl_World01")
    std::vector<std::string> steer;                 // a closed-loop move instead ("walk", "1020", "250", "2")
    int line = 0;
};

/// A stage of the road: its steps in order; its picture is taken when the last step holds.
struct RouteStage
{
    std::string name;
    int timeoutSeconds = 60;
    std::vector<RouteStep> steps;
    int line = 0;
};

/// A route file read whole: the settings line and the save file's line the game first starts with, and the stages.
struct PlayRoute
{
    std::string settings;
    std::string save;
    std::vector<RouteStage> stages;
};

/// Reads the text of a route file (the format is described at the top of Tests/route/SampleWorld.route, the
/// closed-loop moves and the save line at the top of Tests/route/FinalRoom.route). On a line it cannot read it
/// returns false with the line's number and the reason in error.
bool ParsePlayRoute(const std::string& text, PlayRoute& route, std::string& error);
