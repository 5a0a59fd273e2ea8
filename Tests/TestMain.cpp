#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A test must never wait on a dialog.
    setenv("OSTREL_MESSAGE_BOXES", "0", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
