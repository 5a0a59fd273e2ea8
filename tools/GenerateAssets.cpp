// Writes the small binary assets the game ships: the default and test textures and the default sound.
// Usage: ostrel_generate_assets <Game folder>
#include "graphics/DdsImage.h"

#include <cstring>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Pixels = std::vector<std::uint8_t>;

// A two-colour checker board with square cells.
Pixels Checker(int size, int cell, const std::uint8_t a[4], const std::uint8_t b[4])
{
    Pixels pixels(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            std::copy(((x / cell + y / cell) % 2 ? a : b), ((x / cell + y / cell) % 2 ? a : b) + 4,
                      &pixels[(size_t(y) * size + x) * 4]);
    return pixels;
}

Pixels HalfSize(const Pixels& pixels, int size)
{
    const int half = std::max(1, size / 2);
    Pixels out(size_t(half) * half * 4);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += pixels[(size_t(std::min(size - 1, 2 * y + dy)) * size + std::min(size - 1, 2 * x + dx)) * 4 + c];
                out[(size_t(y) * half + x) * 4 + c] = std::uint8_t(sum / 4);
            }
    return out;
}

Pixels CompressDxt5(const Pixels& pixels, int size)
{
    Pixels out;
    for (int by = 0; by < std::max(1, size / 4); ++by)
        for (int bx = 0; bx < std::max(1, size / 4); ++bx)
        {
            std::uint8_t block[64], packed[16];
            for (int i = 0; i < 16; ++i)
            {
                const int x = std::min(size - 1, bx * 4 + i % 4), y = std::min(size - 1, by * 4 + i / 4);
                std::copy(&pixels[(size_t(y) * size + x) * 4], &pixels[(size_t(y) * size + x) * 4] + 4, &block[i * 4]);
            }
            stb_compress_dxt_block(packed, block, 1, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + 16);
        }
    return out;
}

DdsImage MipChain(Pixels pixels, int size, bool dxt5)
{
    DdsImage image;
    image.format = dxt5 ? DdsImage::Format::DXT5 : DdsImage::Format::RGBA8;
    for (int s = size;; s /= 2)
    {
        image.levels.push_back({s, s, dxt5 ? CompressDxt5(pixels, s) : pixels});
        if (s == 1)
            break;
        pixels = HalfSize(pixels, s);
    }
    return image;
}

bool WriteSilentWave(const std::string& path, int frames)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    auto word = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            std::fputc(int((v >> (8 * i)) & 0xff), file);
    };
    const std::uint32_t rate = 22050, dataBytes = std::uint32_t(frames) * 2;
    std::fputs("RIFF", file);
    word(36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    word(16, 4);
    word(1, 2);
    word(1, 2);
    word(rate, 4);
    word(rate * 2, 4);
    word(2, 2);
    word(16, 2);
    std::fputs("data", file);
    word(dataBytes, 4);
    for (int i = 0; i < frames; ++i)
        word(0, 2);
    return std::fclose(file) == 0;
}
}

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : ".";
    const std::uint8_t magenta[4] = {255, 0, 255, 255}, grey[4] = {64, 64, 64, 255};
    const std::uint8_t white[4] = {235, 235, 235, 255}, amber[4] = {200, 120, 20, 255};
    bool ok = WriteDds(game + "/Assets/Textures/DefaultTex.dds", MipChain(Checker(64, 8, magenta, grey), 64, false));
    ok = WriteDds(game + "/Assets/Textures/test.dds", MipChain(Checker(64, 16, white, amber), 64, true)) && ok;
    ok = WriteSilentWave(game + "/Assets/Sounds/DefaultEmpty.wav", 2205) && ok;
    std::printf(ok ? "assets written\n" : "could not write the assets\n");
    return ok ? 0 : 1;
}
