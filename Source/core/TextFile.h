#pragma once

#include <string>

/// Small whole-file helpers for the one-line settings and save files.
namespace TextFile
{
/// Reads at most maxBytes of the file into text; false when it cannot be opened.
bool Read(const std::string& path, std::string& text, std::size_t maxBytes = 4096);
/// Writes text to a temporary file beside path and renames it over path, so a crash never leaves half a file.
bool WriteAtomically(const std::string& path, const std::string& text);
/// Everything before the last '/' (or '\'); empty when there is none.
std::string FolderOf(const std::string& path);
}
