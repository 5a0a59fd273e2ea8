#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

/// A scratch copy of the game's data layout: makes Assets/... under a fresh temporary folder, copies the
/// default assets into it and works from there until it goes out of scope.
class TestGameFolder
{
public:
    TestGameFolder()
    {
        namespace fs = std::filesystem;
        previous = fs::current_path();
        root = fs::temp_directory_path() / ("ostrel_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(root);
        for (const char* folder : {"Textures", "Meshes", "Shaders", "Sounds", "ShaderData"})
            fs::create_directories(root / "Assets" / folder);
        const fs::path game = OSTREL_GAME_DIR;
        for (const char* file : {"Textures/DefaultTex.dds", "Meshes/DefaultCube.obj", "Sounds/DefaultEmpty.wav",
                                 "Meshes/Quad.obj", "Textures/test.dds"})
            fs::copy_file(game / "Assets" / file, root / "Assets" / file, fs::copy_options::overwrite_existing);
        fs::current_path(root);
    }

    ~TestGameFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    /// Writes a file under the folder, such as "Assets/Meshes/a.obj".
    void Write(const std::string& relative, const std::string& content) const
    {
        std::ofstream(root / relative, std::ios::binary) << content;
    }

    /// Moves a file's modification time forward, past the one-second resolution of file times.
    void Touch(const std::string& relative, int seconds = 5) const
    {
        const auto path = root / relative;
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
    }

    std::string Path(const std::string& relative) const { return (root / relative).string(); }

private:
    std::filesystem::path root;
    std::filesystem::path previous;
    static inline int counter = 0;
};
