#pragma once

#include <string>

/// What became of a save dialog.
enum class SaveDialogResult { Chosen, Cancelled, Unavailable };

/// Asks the user for a file to save to with the desktop's dialog program (zenity), which may name a new file and
/// asks before overwriting one. Unavailable when no dialog can be shown: dialogs are off (OSTREL_MESSAGE_BOXES=0,
/// as for message boxes), there is no display, or no dialog program is installed.
SaveDialogResult RunSaveFileDialog(const std::string& title, const std::string& startFolder, std::string& chosenPath);
