#pragma once

#include <string>

/// Saves the bound framebuffer's pixels from (x, y) over width by height as an uncompressed DDS file.
/// Returns false when the file cannot be written.
bool SaveScreenshotDDS(const std::string& path, int x, int y, int width, int height);
