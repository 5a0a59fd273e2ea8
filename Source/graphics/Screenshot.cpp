/*
 * Names and writes screen captures. SaveScreenshot reads the framebuffer into one buffer, copies
 * it upside down into a single DDS level and returns the result of WriteDds. ScreenshotFileName
 * builds a name from a time the caller supplies.
 */
#include "graphics/Screenshot.h"

#include "graphics/DdsImage.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

std::string ScreenshotFileName(const std::tm& when)
{
    char date[16], time[16];
    // For 5 March 2024 at 14:07:09 the two strings are "03/05/24" and "14:07:09", giving
    // "screenshot (030524 - 140709).dds". The separators go because ":" and "/" cannot stand in a
    // Windows file name.
    std::strftime(date, sizeof date, "%m/%d/%y", &when);
    std::strftime(time, sizeof time, "%H:%M:%S", &when);
    std::string stamp = std::string(date) + " - " + time;
    stamp.erase(std::remove(stamp.begin(), stamp.end(), ':'), stamp.end());
    stamp.erase(std::remove(stamp.begin(), stamp.end(), '/'), stamp.end());
    return "screenshot (" + stamp + ").dds";
}

bool SaveScreenshot(const std::string& path, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    std::vector<std::uint8_t> pixels(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first; DDS files hold the top row first.
    DdsImage::Level level{width, height, std::vector<std::uint8_t>(pixels.size())};
    const size_t row = size_t(width) * 4;
    // With height 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&level.data[size_t(y) * row], &pixels[size_t(height - 1 - y) * row], row);
    image.levels.push_back(std::move(level));
    return WriteDds(path, image);
}
