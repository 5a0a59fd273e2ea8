#pragma once

#include <string>

/// Turns a data path written with backslashes (".\Assets\Textures\") into the "/" form the file system takes.
std::string NativePath(const std::string& path);

/// The user's application-data folder: $XDG_CONFIG_HOME, else $HOME/.config; empty when neither is set.
std::string ApplicationDataFolder();

/// Modification time of a file in seconds since the epoch, 0 when it cannot be read.
long long FileModificationTime(const std::string& path);
