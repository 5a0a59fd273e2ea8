/*
 * Finds the last-write time of asset files and takes apart or checks path strings.
 * GetAssetFileTime turns the asset kind into a folder, makes the joined path native and converts
 * the file's seconds since the epoch into calendar fields; a step that fails ends in an all-zero
 * result. The helpers keep no state between calls.
 */
#include "core/FileHelpers.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <chrono>
#include <filesystem>

namespace
{
std::string AssetFolder(int kind)
{
    switch (kind)
    {
    case 0: return ".\\Assets\\Textures\\";
    case 1: return ".\\Assets\\Meshes\\";
    case 2: return ".\\Assets\\Shaders\\";
    case 3: return "";
    default:
        ShowMessageBox("Asset Error", "Invalid asset type!", MessageBoxIcon::Error);
        return "";
    }
}

// Takes whole days off first and reads the rest as a clock time: 86461 seconds give 2 January
// 1970, 00:01:01.
AssetFileTime CalendarFields(long long secondsSinceEpoch)
{
    using namespace std::chrono;
    const sys_seconds time{seconds{secondsSinceEpoch}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    AssetFileTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(clock.hours().count());
    result.minute = static_cast<int>(clock.minutes().count());
    result.second = static_cast<int>(clock.seconds().count());
    return result;
}
}

AssetFileTime GetAssetFileTime(int kind, const std::string& name)
{
    const std::string folder = AssetFolder(kind);
    if (folder.empty())
        return {};
    const std::string path = NativePath(folder + name);
    // With an error_code the check answers false on failure instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const long long seconds = FileModificationTime(path);
    if (seconds <= 0)
        return {};
    return CalendarFields(seconds);
}

PathParts SplitPath(const std::string& path)
{
    // "a\b.txt" gives "a", "b" and "txt". Without a backslash the folder is the whole path;
    // without a dot the extension is.
    const std::size_t slash = path.rfind('\\');
    const std::size_t dot = path.rfind('.');
    PathParts parts;
    parts.folder = slash == std::string::npos ? path : path.substr(0, slash);
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t nameEnd = dot == std::string::npos ? path.size() : dot;
    // The last dot may lie before the last backslash, as in ".\Maps\Level"; the comparison then
    // gives an empty name instead of letting the unsigned length wrap around.
    parts.name = nameEnd > nameStart ? path.substr(nameStart, nameEnd - nameStart) : std::string();
    parts.extension = dot == std::string::npos ? path : path.substr(dot + 1);
    return parts;
}

bool IsPlainFileName(const std::string& name)
{
    // The ".." test also refuses names such as "a..b"; the colon test refuses drive prefixes such
    // as "C:".
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
}
