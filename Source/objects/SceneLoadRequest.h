#pragma once

#include <string>

/// One entry of the scene load or unload request list.
struct SceneLoadRequest
{
    std::string file;        // scene file name in the levels folder
    int id = -1;             // scene id
};
