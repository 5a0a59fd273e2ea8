/*
 * Finds the folder for the settings and save files and moves the user options between memory and a
 * one-line text file. Load reads the line, parses it, brings the values into range and only then
 * hands them to the caller; Save formats the options as they stand. Parse, Format and DefaultLine
 * share one order of ten fields and must change together.
 */
#include "core/ConfigFile.h"

#include "core/TextFile.h"
#include "core/TextScanner.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace
{
// A stored volume of 0.00 comes back from Load as 0.15.
constexpr float VolumeFloor = 0.15f;

/// The Ostrel folder under the application-data folder (created when missing), or "./Config" without one.
std::string OstrelFolder()
{
    const std::string appData = ApplicationDataFolder();
    if (!appData.empty())
    {
        // The error code keeps these calls from throwing; whether the folder exists afterwards
        // decides between it and "./Config". Only the parent is made here, the Ostrel folder
        // itself in WriteDefault.
        std::error_code error;
        std::filesystem::create_directories(appData, error);
        if (std::filesystem::is_directory(appData, error))
            return appData + "/Ostrel";
    }
    return "./Config";
}

float ClampVolume(float volume)
{
    return std::clamp(volume, VolumeFloor, 1.0f);
}
}

std::string GetConfigPath()
{
    return OstrelFolder() + "/ostrel.cfg";
}

std::string GetSavePath()
{
    return OstrelFolder() + "/ostrel.sav";
}

bool ConfigFile::Parse(const std::string& line, UserOptions& options)
{
    TextScanner scan(line);
    int ints[3] = {};
    float floats[4] = {};
    int tail[3] = {};
    // After the first failure ok stays false and short-circuits the remaining reads, so the loops
    // below scan nothing more.
    bool ok = scan.ReadInt(ints[0]) && scan.Expect(',') && scan.ReadInt(ints[1]) && scan.Expect(',') &&
              scan.ReadInt(ints[2]);
    for (float& f : floats)
        ok = ok && scan.Expect(',') && scan.ReadFloat(f);
    for (int& i : tail)
        ok = ok && scan.Expect(',') && scan.ReadInt(i);
    if (!ok || !std::all_of(std::begin(floats), std::end(floats), [](float f) { return std::isfinite(f); }))
        return false;

    // Reached only when all ten values are good, so a bad line changes no option. Any non-zero
    // number counts as true for the flags.
    options.language = ints[0];
    options.invertMouseX = ints[1] != 0;
    options.invertMouseY = ints[2] != 0;
    options.masterVolume = floats[0];
    options.musicVolume = floats[1];
    options.effectsVolume = floats[2];
    options.mouseSensitivity = floats[3];
    options.fullScreen = tail[0] != 0;
    options.width = tail[1];
    options.height = tail[2];
    return true;
}

void ConfigFile::Sanitise(UserOptions& options)
{
    const UserOptions defaults;
    options.language = std::clamp(options.language, 0, 4);
    options.masterVolume = ClampVolume(options.masterVolume);
    options.musicVolume = ClampVolume(options.musicVolume);
    options.effectsVolume = ClampVolume(options.effectsVolume);
    // Written as a negated comparison so that NaN, which fails every comparison, also gets the
    // default.
    if (!(options.mouseSensitivity > 0.0f) || !std::isfinite(options.mouseSensitivity))
        options.mouseSensitivity = defaults.mouseSensitivity;
    // Width and height are replaced as a pair: 1920 by 0 becomes the full default size, not a mix
    // of both.
    if (options.width <= 0 || options.height <= 0)
    {
        options.width = defaults.width;
        options.height = defaults.height;
    }
}

std::string ConfigFile::Format(const UserOptions& options)
{
    char line[256];
    std::snprintf(line, sizeof line, "%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%d,%d,%d", options.language,
                  options.invertMouseX ? 1 : 0, options.invertMouseY ? 1 : 0, options.masterVolume,
                  options.musicVolume, options.effectsVolume, options.mouseSensitivity, options.fullScreen ? 1 : 0,
                  options.width, options.height);
    return line;
}

void ConfigFile::WriteDefault()
{
    const std::string path = GetConfigPath();
    std::error_code error;
    // The folder has to exist before the file can be written into it.
    const std::string folder = TextFile::FolderOf(path);
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    TextFile::WriteAtomically(path, DefaultLine);
}

void ConfigFile::Load(UserOptions& options, bool editorMode)
{
    if (editorMode)
        return;
    const std::string path = GetConfigPath();
    std::string line;
    if (!TextFile::Read(path, line))
    {
        WriteDefault();
        if (!TextFile::Read(path, line))
            return;   // nowhere to keep settings: the options keep their values
    }
    // Parsed apart from the caller's options, which are replaced in one step at the end. An
    // unreadable line gives plain defaults, and these pass through Sanitise too.
    UserOptions read;
    if (!Parse(line, read))
        read = UserOptions();
    Sanitise(read);
    read.mute = false;
    options = read;
}

void ConfigFile::Save(const UserOptions& options, bool editorMode)
{
    if (editorMode)
        return;
    TextFile::WriteAtomically(GetConfigPath(), Format(options));
}
