#pragma once

#include <string>

/// One level of the level list.
struct LevelInfo
{
    std::string name;
    std::string file;
    int type = 0; // 2: the level does not stream scenes
    bool initLevel = false;
};
