// Writes a view read back by ScreenProbe as a PNG for the documents, when OSTREL_SHOTS_DIR names a folder.
// One file of the test executable compiles stb_image_write's implementation.
#pragma once

#include <stb_image_write.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline void WriteShotPng(const std::string& name, const std::vector<glm::vec4>& picture, int width, int height)
{
    const char* shots = std::getenv("OSTREL_SHOTS_DIR");
    if (!shots)
        return;
    // The read-back rows run from the bottom; PNG rows from the top.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3 + c] = static_cast<std::uint8_t>(
                    std::clamp(picture[static_cast<std::size_t>(y) * width + x][c], 0.0f, 1.0f) * 255.0f + 0.5f);
    stbi_write_png((std::string(shots) + "/" + name + ".png").c_str(), width, height, 3, rgb.data(), width * 3);
}
