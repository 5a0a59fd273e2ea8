// Writes the pictures of the start-up intro: the disclaimer, the school logo ("halvexLogo"), the studio logo
// ("brannockLogo"), the game logo ("ostrelLogo") and the background behind it ("ostrelBackground"), drawn from
// shapes and the game's own font.
// Usage: ostrel_generate_intro_logos <font file> <texture folder>
#include "graphics/DdsImage.h"
#include "graphics/Font.h"

#include <cstring>
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace
{
struct Colour
{
    float r, g, b;
};

/// An RGBA picture with rows top first, as a reader sees it.
class Picture
{
public:
    Picture(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height * 4, 0) {}

    /// Blends the colour at the coverage (0..1) over what is there.
    void Blend(int x, int y, Colour c, float coverage)
    {
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f)
            return;
        std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
        const float a = std::min(1.0f, coverage), under = p[3] / 255.0f;
        const float out = a + under * (1.0f - a);
        const float channels[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
        {
            const float mixed = out > 0.0f ? (channels[k] * a + p[k] / 255.0f * under * (1.0f - a)) / out : 0.0f;
            p[k] = std::uint8_t(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        p[3] = std::uint8_t(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    /// Paints every pixel with the colour and coverage a function gives for its centre in 0..1 coordinates.
    template <class Shade>
    void Paint(Shade shade)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                Colour c{0, 0, 0};
                const float coverage = shade((x + 0.5f) / width, (y + 0.5f) / height, c);
                Blend(x, y, c, coverage);
            }
    }

    /// The picture in DXT5 blocks (a quarter of the room; its soft edges keep their alpha), bottom row first: the
    /// first file row is uploaded as v = 0, which the HUD quad shows at its bottom edge.
    DdsImage Image() const
    {
        std::vector<std::uint8_t> blocks;
        for (int by = 0; by < height / 4; ++by)
            for (int bx = 0; bx < width / 4; ++bx)
            {
                std::uint8_t block[64], packed[16];
                for (int i = 0; i < 16; ++i)
                {
                    const int row = height - 1 - (by * 4 + i / 4);
                    const std::uint8_t* p = &pixels[(std::size_t(row) * width + bx * 4 + i % 4) * 4];
                    std::copy(p, p + 4, &block[i * 4]);
                }
                stb_compress_dxt_block(packed, block, 1, STB_DXT_HIGHQUAL);
                blocks.insert(blocks.end(), packed, packed + 16);
            }
        DdsImage image;
        image.format = DdsImage::Format::DXT5;
        image.levels.push_back({width, height, blocks});
        return image;
    }

    int width, height;
    std::vector<std::uint8_t> pixels;
};

using Glyphs = std::map<char, Font::GlyphBitmap>;

int Advance(const Font::GlyphBitmap& g) { return std::max(g.advance, g.width + 1); }

int TextWidth(const Glyphs& glyphs, const std::string& text, int spacing)
{
    int width = 0;
    for (char c : text)
        if (auto it = glyphs.find(c); it != glyphs.end())
            width += Advance(it->second) + spacing;
    return width - spacing;
}

/// Writes the text centred on x with its baseline at y (rows from the top).
void Text(Picture& picture, const Glyphs& glyphs, const std::string& text, int centreX, int baseline, Colour colour,
          int spacing = 0)
{
    int pen = centreX - TextWidth(glyphs, text, spacing) / 2;
    for (char c : text)
    {
        auto it = glyphs.find(c);
        if (it == glyphs.end())
            continue;
        const Font::GlyphBitmap& g = it->second;
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                picture.Blend(pen + x, baseline - g.bearing + y, colour, g.pixels[std::size_t(y) * g.width + x] / 255.0f);
        pen += Advance(g) + spacing;
    }
}

/// 1 inside a band of the half width around the distance, fading over a pixel's width.
float Band(float distance, float halfWidth, float pixel) { return std::clamp((halfWidth - std::fabs(distance)) / pixel + 0.5f, 0.0f, 1.0f); }

/// Distance from the point to the outline of a regular hexagon of the radius (flat top), centred on the origin.
float HexagonOutline(float x, float y, float radius)
{
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float edge = std::max(ax * 0.866025f + ay * 0.5f, ay);
    return edge - radius * 0.866025f;
}

bool Write(const std::string& path, const Picture& picture)
{
    if (!WriteDds(path, picture.Image()))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

const Colour white{0.92f, 0.92f, 0.9f}, grey{0.62f, 0.62f, 0.6f}, amber{1.0f, 0.68f, 0.2f}, deepAmber{0.75f, 0.4f, 0.08f},
    teal{0.3f, 0.8f, 0.78f}, copper{0.85f, 0.5f, 0.3f};

Picture Disclaimer(const Glyphs& large, const Glyphs& small)
{
    Picture p(1024, 512);
    p.Paint([](float, float, Colour& c) { c = {0.02f, 0.02f, 0.025f}; return 1.0f; });
    Text(p, large, "PLEASE NOTE", 512, 130, amber, 4);
    const char* lines[] = {"This game shows flashing lights and moving patterns.",
                           "If you have ever had a seizure, ask a doctor before you play.",
                           "Take a break if you feel dizzy or your eyes get tired.",
                           "The places and people in this game are made up."};
    int baseline = 230;
    for (const char* line : lines)
    {
        Text(p, small, line, 512, baseline, white);
        baseline += 62;
    }
    return p;
}

Picture SchoolLogo(const Glyphs& large, const Glyphs& small)
{
    Picture p(512, 512);
    p.Paint([](float u, float v, Colour& c) {
        c = teal;
        const float d = HexagonOutline(u - 0.5f, v - 0.36f, 0.25f);
        const float inner = HexagonOutline(u - 0.5f, v - 0.36f, 0.13f);
        return std::max(Band(d, 0.018f, 1.0f / 512), 0.7f * Band(inner, 0.01f, 1.0f / 512));
    });
    Text(p, large, "HALVEX", 256, 395, white, 6);
    Text(p, small, "SCHOOL OF GAME ART", 256, 455, grey, 2);
    return p;
}

Picture StudioLogo(const Glyphs& large, const Glyphs& small)
{
    Picture p(512, 512);
    p.Paint([](float u, float v, Colour& c) {
        c = copper;
        // An arch on two piers over a line of ground.
        const float x = u - 0.5f, y = v - 0.5f;
        const float arch = std::sqrt(x * x + y * y) - 0.2f;
        const float archBand = y < 0.0f ? Band(arch, 0.03f, 1.0f / 512) : 0.0f;
        const float piers = (std::fabs(std::fabs(x) - 0.2f) < 0.03f && y >= 0.0f && y < 0.14f) ? 1.0f : 0.0f;
        const float ground = (std::fabs(y - 0.155f) < 0.012f && std::fabs(x) < 0.32f) ? 1.0f : 0.0f;
        const float keystone = (std::fabs(x) < 0.035f && y > -0.26f && y < -0.17f) ? 1.0f : 0.0f;
        return std::max({archBand, piers, ground, keystone});
    });
    Text(p, large, "BRANNOCK", 256, 395, white, 4);
    Text(p, small, "STUDIO", 256, 455, grey, 10);
    return p;
}

Picture GameLogo(const Glyphs& huge, const Glyphs& small)
{
    Picture p(1024, 512);
    p.Paint([](float u, float v, Colour& c) {
        c = deepAmber;
        const float x = (u - 0.5f) * 2.0f, y = v - 0.45f;
        const float ring = std::sqrt(x * x * 0.25f + y * y) - 0.3f;
        return 0.8f * Band(ring, 0.012f, 1.0f / 512);
    });
    Text(p, huge, "OSTREL", 512, 280, amber, 14);
    Text(p, small, "THE AMBER VAULT", 512, 370, white, 8);
    return p;
}

Picture Background()
{
    Picture p(512, 256);
    p.Paint([](float u, float v, Colour& c) {
        const float x = (u - 0.5f) * 1.8f, y = v - 0.5f;
        const float glow = std::exp(-(x * x + y * y) * 4.0f);
        c = {0.02f + 0.16f * glow, 0.015f + 0.08f * glow, 0.01f + 0.02f * glow};
        return 1.0f;
    });
    return p;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <font file> <texture folder>\n", argv[0]);
        return 2;
    }
    Glyphs huge, large, small;
    if (!Font::RasterizeFile(argv[1], 110, huge) || !Font::RasterizeFile(argv[1], 56, large) ||
        !Font::RasterizeFile(argv[1], 26, small))
    {
        std::fprintf(stderr, "cannot read the font %s\n", argv[1]);
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/";
    bool ok = Write(folder + "IntroDisclaimer.dds", Disclaimer(large, small));
    ok = Write(folder + "IntroSchoolLogo.dds", SchoolLogo(large, small)) && ok;
    ok = Write(folder + "IntroStudioLogo.dds", StudioLogo(large, small)) && ok;
    ok = Write(folder + "IntroGameLogo.dds", GameLogo(huge, small)) && ok;
    ok = Write(folder + "IntroBackground.dds", Background()) && ok;
    std::printf(ok ? "intro pictures written\n" : "could not write the intro pictures\n");
    return ok ? 0 : 1;
}
