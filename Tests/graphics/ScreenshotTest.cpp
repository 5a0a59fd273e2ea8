/*
 * Checks the name built for a screenshot and the bytes of the DDS file saved from the default
 * framebuffer.
 */
#include "GLTestContext.h"
#include "TestGameFolder.h"

#include "graphics/Screenshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

TEST(Screenshot, FileNameHasDateAndTimeDigitsOnly)
{
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 come out as year 26 and month 12.
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 21;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 12;
    EXPECT_EQ(ScreenshotFileName(when), "screenshot (122126 - 134512).dds");
}

namespace
{
class ScreenshotFile : public GLTest
{
protected:
    TestGameFolder folder;
};
}

TEST_F(ScreenshotFile, AScreenshotStoresItsPixelsInTheCommonLayout)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SaveScreenshot(folder.Path("shot.dds"), 2, 2));
    std::ifstream file(folder.Path("shot.dds"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The 4-byte magic and 124-byte header make 128 bytes, then 4 pixels of 4 bytes make 144.
    ASSERT_EQ(bytes.size(), 128u + 2 * 2 * 4);
    unsigned redMask = 0;
    // Byte 92 holds the red mask of the pixel format. 0x00ff0000 in little-endian order puts red
    // in a pixel's third byte.
    std::memcpy(&redMask, bytes.data() + 92, sizeof redMask);
    EXPECT_EQ(redMask, 0x00ff0000u);
    for (size_t i = 128; i < bytes.size(); i += 4)
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + i, bytes.begin() + i + 4),
                  (std::vector<std::uint8_t>{0, 0, 255, 255}))
            << "blue, green, red, alpha of a red screen";
}
