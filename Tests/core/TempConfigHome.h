/*
 * Redirects the application-data folder through the process environment, so only one instance
 * should live at a time, created before the code under test looks the folder up.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

/// A fresh application-data folder for one test: $XDG_CONFIG_HOME points into it until the test ends.
class TempConfigHome
{
public:
    TempConfigHome()
    {
        // A writable array, because mkdtemp puts the chosen name in place of the X's.
        char pattern[] = "/tmp/ostrel-config-XXXXXX";
        root = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
    }
    ~TempConfigHome()
    {
        unsetenv("XDG_CONFIG_HOME");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::filesystem::path Root() const { return root; }
    std::filesystem::path ConfigFile() const { return root / "xdg" / "Ostrel" / "ostrel.cfg"; }
    std::filesystem::path SaveFile() const { return root / "xdg" / "Ostrel" / "ostrel.sav"; }

    // A file that cannot be opened gives an empty string.
    static std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path root;
};
