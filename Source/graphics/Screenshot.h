#pragma once

#include <ctime>
#include <string>

/// "screenshot (MMDDYY - HHMMSS).dds" for the given local time: the date and time strings joined
/// by " - " with every ":" and "/" removed.
std::string ScreenshotFileName(const std::tm& when);
/// Saves the bound framebuffer's pixels from (0, 0) over width by height as an uncompressed DDS,
/// top row first. Main thread; false when nothing could be written.
bool SaveScreenshot(const std::string& path, int width, int height);
