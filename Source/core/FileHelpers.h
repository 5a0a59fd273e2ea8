#pragma once

#include <string>

/// Last-write time of an asset file in universal time; all zero when the file cannot be read.
struct AssetFileTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// A path cut at its last backslash and its last dot.
struct PathParts
{
    std::string folder;
    std::string name;
    std::string extension;
};

/// The file time of an asset of kind 0 (texture), 1 (mesh) or 2 (shader) in its game folder;
/// kind 3 has no folder and gives zeros; other kinds report "Invalid asset type!" first.
AssetFileTime GetAssetFileTime(int kind, const std::string& name);

/// Splits at the last backslash and the last "."; forward slashes are not separators here.
PathParts SplitPath(const std::string& path);

/// True for a bare file name that cannot leave its folder: not empty, no "..", no separators, not absolute.
bool IsPlainFileName(const std::string& name);
