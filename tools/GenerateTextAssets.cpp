// Writes the textures of the texts and screen elements: the frame-rate text's bitmap font "font.dds"
// (from a TrueType file), the sample HUD badge "HUDBadge.dds" and the sample billboard "BillboardLamp.dds".
// Usage: ostrel_generate_text_assets <font file> <texture folder>
#include "graphics/DdsImage.h"
#include "graphics/FontAtlas.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace
{
using Colour = std::function<void(int x, int y, std::uint8_t* rgba)>;

DdsImage Paint(int size, const Colour& colour)
{
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    DdsImage::Level level;
    level.width = level.height = size;
    level.data.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colour(x, y, &level.data[(static_cast<std::size_t>(y) * size + x) * 4]);
    image.levels.push_back(std::move(level));
    return image;
}

void Set(std::uint8_t* p, int r, int g, int b, int a)
{
    p[0] = std::uint8_t(r);
    p[1] = std::uint8_t(g);
    p[2] = std::uint8_t(b);
    p[3] = std::uint8_t(a);
}

// An opaque amber plate with a dark frame.
DdsImage Badge()
{
    return Paint(64, [](int x, int y, std::uint8_t* p) {
        bool frame = x < 4 || y < 4 || x >= 60 || y >= 60;
        frame ? Set(p, 60, 30, 10, 255) : Set(p, 230, 160, 40, 255);
    });
}

// A round lamp: amber glass above (first file rows) with a pale pane on its left, a dark bronze base
// below, clear outside the disc.
DdsImage Lamp()
{
    return Paint(64, [](int x, int y, std::uint8_t* p) {
        int dx = x - 32, dy = y - 32;
        if (dx * dx + dy * dy > 30 * 30)
            Set(p, 0, 0, 0, 0);
        else if (y < 32 && x < 24)
            Set(p, 255, 240, 200, 255);
        else if (y < 32)
            Set(p, 255, 190, 60, 255);
        else
            Set(p, 70, 40, 20, 255);
    });
}

bool Write(const std::string& path, const DdsImage& image)
{
    if (image.levels.empty() || !WriteDds(path, image))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <font file> <texture folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[2]) + "/";
    bool ok = Write(folder + "font.dds", FontAtlas::Build(argv[1], 16));
    ok = Write(folder + "HUDBadge.dds", Badge()) && ok;
    ok = Write(folder + "BillboardLamp.dds", Lamp()) && ok;
    return ok ? 0 : 1;
}
