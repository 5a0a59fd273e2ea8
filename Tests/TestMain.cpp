#include "app/GameSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Read by LeakSanitizer in sanitizer builds: the display stack (SDL, D-Bus, the GL driver) keeps allocations
// for the life of the process, which are not the engine's leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2\n"
           "leak:libdbus-1\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n";
}

int main(int argc, char** argv)
{
    // A test must never wait on a dialog.
    setenv("OSTREL_MESSAGE_BOXES", "0", 1);
    // Sound tests play into OpenAL Soft's null device unless a test picks another.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Nor touch the user's settings and save files: the application-data folder is the run's own.
    const std::filesystem::path configHome =
        std::filesystem::temp_directory_path() / ("ostrel_config_" + std::to_string(getpid()));
    std::filesystem::create_directories(configHome);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    // The tests run the engine with this game in it, as the entry point does.
    InstallGame();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(configHome, ignored);
    return result;
}
