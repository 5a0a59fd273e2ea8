#pragma once

#include <string>

/// Asks the user for a file to save to with the desktop's dialog program (zenity), which may name a new file and
/// asks before overwriting one. False when the user cancelled or no dialog can be shown: dialogs are off
/// (OSTREL_MESSAGE_BOXES=0, as for message boxes), there is no display, or no dialog program is installed.
bool RunSaveFileDialog(const std::string& title, const std::string& startFolder, std::string& chosenPath);
