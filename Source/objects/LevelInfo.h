#pragma once

#include <string>

/// One level of the level list.
struct LevelInfo
{
    LevelInfo() = default;
    /// The editor link builds records from these five values; the fourth is always 0.
    LevelInfo(const std::string& name, const std::string& file, int type, int unused, bool initLevel)
        : name(name), file(file), type(type), unused(unused), initLevel(initLevel) {}

    std::string name;        // key in the levels map; the play order is the byte order of these names
    std::string file;        // object file inside the levels folder
    int type = 0;            // 2: the level does not stream scenes
    int unused = 0;
    bool initLevel = false;  // the game may start with this level
};
