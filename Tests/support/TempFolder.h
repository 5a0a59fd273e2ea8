#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A fresh folder under the system's temporary folder, removed with its files at the end.
struct TempFolder
{
    std::filesystem::path path;
    TempFolder()
    {
        path = std::filesystem::temp_directory_path() /
               ("ostrel-objects-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    /// Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string file = (path / name).string();
        std::ofstream(file) << text;
        return file;
    }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

/// The whole text of a file.
inline std::string ReadText(const std::string& file)
{
    std::ifstream stream(file);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
