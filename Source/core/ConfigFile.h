#pragma once

#include "core/UserOptions.h"

#include <string>

/// Where the settings file lives: the application-data folder + "/Ostrel/ostrel.cfg", else "./Config/ostrel.cfg".
std::string GetConfigPath();
/// Where the save file lives; always beside the settings file.
std::string GetSavePath();

/// The one-line settings file "%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%d,%d,%d" (no line end).
namespace ConfigFile
{
/// The line written on the first run.
constexpr const char* DefaultLine = "1,0,0,0.80,0.80,0.80,0.70,1,1280,720";

/// Fills options from the settings file, writing the default file first when there is none.
/// A line that does not hold ten readable values leaves the defaults; values are kept within their ranges; mute is cleared.
/// In editor mode nothing is read or created.
void Load(UserOptions& options, bool editorMode);
/// Creates the folder chain of the settings file and writes the default line.
void WriteDefault();
/// Writes the ten options; does nothing in editor mode.
void Save(const UserOptions& options, bool editorMode);

/// Reads a settings line; false (and options untouched) unless all ten values convert.
bool Parse(const std::string& line, UserOptions& options);
/// Keeps every option within the range the game can use.
void Sanitise(UserOptions& options);
/// The line Save writes.
std::string Format(const UserOptions& options);
}
