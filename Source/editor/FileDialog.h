#pragma once

#include <string>

/// Placeholder of the level save dialog.
class FileDialog
{
public:
    /// The chosen path, empty when cancelled.
    static std::string Show();
};
