// Writes the pictures of the game's end: "Thanks4Playing.dds", the words the ending fades in over the washed-out,
// white view (dark amber letters with a soft warm shadow on a clear background, so they read on white).
// Usage: ostrel_generate_ending_assets <font file> <texture folder>
#include "graphics/DdsImage.h"
#include "graphics/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int Width = 1024;
constexpr int Height = 512;

/// Coverage of the text (0..1 per pixel), lines centred, rows top first.
std::vector<float> Letters(const std::map<char, Font::GlyphBitmap>& glyphs, const std::vector<std::string>& lines,
                           int lineHeight)
{
    std::vector<float> coverage(static_cast<std::size_t>(Width) * Height, 0.0f);
    const int top = (Height - lineHeight * static_cast<int>(lines.size())) / 2;
    for (std::size_t row = 0; row < lines.size(); ++row)
    {
        int width = 0;
        for (char c : lines[row])
            if (auto found = glyphs.find(c); found != glyphs.end())
                width += found->second.advance;
        int penX = (Width - width) / 2;
        const int baseline = top + static_cast<int>(row) * lineHeight + lineHeight * 4 / 5;
        for (char c : lines[row])
        {
            auto found = glyphs.find(c);
            if (found == glyphs.end())
                continue;
            const Font::GlyphBitmap& g = found->second;
            for (int y = 0; y < g.rows; ++y)
                for (int x = 0; x < g.width; ++x)
                {
                    const int px = penX + x, py = baseline - g.bearing + y;
                    if (px < 0 || px >= Width || py < 0 || py >= Height)
                        continue;
                    float& cell = coverage[static_cast<std::size_t>(py) * Width + px];
                    cell = std::max(cell, g.pixels[static_cast<std::size_t>(y) * g.width + x] / 255.0f);
                }
            penX += g.advance;
        }
    }
    return coverage;
}

/// A box blur of the given radius, once across and once down.
std::vector<float> Blur(const std::vector<float>& source, int radius)
{
    std::vector<float> across(source.size(), 0.0f), down(source.size(), 0.0f);
    const float weight = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            float sum = 0.0f;
            for (int d = -radius; d <= radius; ++d)
                sum += source[static_cast<std::size_t>(y) * Width + std::clamp(x + d, 0, Width - 1)];
            across[static_cast<std::size_t>(y) * Width + x] = sum * weight;
        }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            float sum = 0.0f;
            for (int d = -radius; d <= radius; ++d)
                sum += across[static_cast<std::size_t>(std::clamp(y + d, 0, Height - 1)) * Width + x];
            down[static_cast<std::size_t>(y) * Width + x] = sum * weight;
        }
    return down;
}

DdsImage Thanks(const std::string& fontPath)
{
    DdsImage image;
    std::map<char, Font::GlyphBitmap> glyphs;
    if (!Font::RasterizeFile(fontPath, 84, glyphs))
        return image;
    const std::vector<float> letters = Letters(glyphs, {"THANK YOU", "FOR PLAYING"}, 170);
    const std::vector<float> shadow = Blur(Blur(letters, 6), 6);
    DdsImage::Level level;
    level.width = Width;
    level.height = Height;
    level.data.resize(static_cast<std::size_t>(Width) * Height * 4);
    for (std::size_t i = 0; i < letters.size(); ++i)
    {
        // Dark amber ink over a warm brown halo; the halo's own alpha stays soft.
        const float ink = letters[i];
        const float halo = std::min(1.0f, shadow[i] * 1.6f) * 0.55f;
        const float alpha = ink + halo * (1.0f - ink);
        const float r = alpha > 0.0f ? (ink * 110.0f + halo * (1.0f - ink) * 200.0f) / alpha : 0.0f;
        const float g = alpha > 0.0f ? (ink * 58.0f + halo * (1.0f - ink) * 120.0f) / alpha : 0.0f;
        const float b = alpha > 0.0f ? (ink * 12.0f + halo * (1.0f - ink) * 40.0f) / alpha : 0.0f;
        // The HUD quad samples the first file row at its bottom edge (v = 0), so the picture is stored bottom up.
        const std::size_t x = i % Width, y = i / Width;
        std::uint8_t* p = &level.data[((Height - 1 - y) * Width + x) * 4];
        p[0] = static_cast<std::uint8_t>(std::lround(r));
        p[1] = static_cast<std::uint8_t>(std::lround(g));
        p[2] = static_cast<std::uint8_t>(std::lround(b));
        p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    image.format = DdsImage::Format::RGBA8;
    image.levels.push_back(std::move(level));
    return image;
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
    return Write(folder + "Thanks4Playing.dds", Thanks(argv[1])) ? 0 : 1;
}
