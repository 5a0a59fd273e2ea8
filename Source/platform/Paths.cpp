/*
 * Converts path separators, finds the settings folder from the environment and reads file times;
 * failures come back as an empty string or 0.
 */
#include "platform/Paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

std::string NativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string ApplicationDataFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return config;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    return {};
}

long long FileModificationTime(const std::string& path)
{
    struct stat info{};
    if (stat(NativePath(path).c_str(), &info) != 0)
        return 0;
    return static_cast<long long>(info.st_mtim.tv_sec);
}
