#pragma once

#include <string>

/// The save-as dialog of editor mode.
class FileDialog
{
public:
    /// The file the user chose to save the level to, empty when cancelled or when no dialog can be shown here
    /// (then the editor link's "SAVEAS" command names the file instead).
    static std::string Show();
};
