#pragma once

#include <string>

/// One scene file to load or unload, with the scene's id.
struct SceneLoadRequest
{
    std::string name;
    int id = 0;
};
