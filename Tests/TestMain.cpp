#include <gtest/gtest.h>

#include <cstdlib>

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
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
