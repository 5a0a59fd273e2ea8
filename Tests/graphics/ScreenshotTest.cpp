#include "graphics/Screenshot.h"

#include <gtest/gtest.h>

TEST(Screenshot, FileNameHasDateAndTimeDigitsOnly)
{
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 21;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 12;
    EXPECT_EQ(ScreenshotFileName(when), "screenshot (122126 - 134512).dds");
}
