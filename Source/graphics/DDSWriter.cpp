/*
 * Reads a rectangle of the framebuffer into memory, fills in a 32-word DDS header by index and
 * writes both to disk, with the last GL row first. Sizes of zero or less are refused before GL is
 * called.
 */
#include "graphics/DDSWriter.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <vector>

bool SaveScreenshotDDS(const std::string& path, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // The cast comes first so the product is computed in size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BGRA puts blue first in memory, which is the order the four channel masks in the header
    // describe.
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    uint32_t header[32] = {};
    header[0] = 0x20534444; // "DDS "
    header[1] = 124;
    header[2] = 0x1 | 0x2 | 0x4 | 0x1000 | 0x8; // caps, height, width, pixel format, pitch
    header[3] = static_cast<uint32_t>(height);
    header[4] = static_cast<uint32_t>(width);
    header[5] = static_cast<uint32_t>(width * 4);
    header[19] = 32;
    header[20] = 0x41; // RGB with alpha
    header[22] = 32;
    header[23] = 0x00FF0000;
    header[24] = 0x0000FF00;
    header[25] = 0x000000FF;
    header[26] = 0xFF000000;
    header[27] = 0x1000;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(header, 4, 32, f);
    // GL rows run bottom-up; files are stored top-down.
    for (int row = height - 1; row >= 0; --row)
        std::fwrite(pixels.data() + static_cast<size_t>(row) * width * 4, 1, static_cast<size_t>(width) * 4, f);
    return std::fclose(f) == 0;
}
