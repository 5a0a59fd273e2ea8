// Writes the main menu's pictures: the mouse cursor, the slider bar and frame, and the two full-screen pages
// (credits, how to play) whose texts are set with the menu font.
// Usage: ostrel_generate_menu_pictures <font file> <texture folder>
#include "graphics/DdsImage.h"
#include "graphics/FontAtlas.h"

#include <cstring>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int GlyphCell = 48;

/// An RGBA picture whose first row is its bottom edge on screen (v = 0), as the HUD quads show it.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    void Fill(const std::function<void(int x, int y, std::uint8_t* p)>& paint)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                paint(x, y, At(x, y));
    }
    /// Lays colour over the pixel with that coverage.
    void Blend(int x, int y, const float colour[3], float coverage)
    {
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f)
            return;
        std::uint8_t* p = At(x, y);
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(p[c] + (colour[c] * 255.0f - p[c]) * coverage);
        p[3] = static_cast<std::uint8_t>(std::max<float>(p[3], 255.0f * coverage));
    }
};

void Set(std::uint8_t* p, int r, int g, int b, int a)
{
    p[0] = static_cast<std::uint8_t>(r);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(b);
    p[3] = static_cast<std::uint8_t>(a);
}

/// Sets text with the glyphs of the font atlas, scaled, each glyph as wide as its ink.
class Typesetter
{
public:
    explicit Typesetter(const std::string& fontPath) : atlas(FontAtlas::Build(fontPath, GlyphCell)) {}
    bool Ready() const { return !atlas.levels.empty(); }

    /// Width in picture pixels of the text at that scale.
    int Width(const std::string& text, float scale) const
    {
        float width = 0.0f;
        for (char c : text)
            width += Advance(c) * scale;
        return static_cast<int>(width);
    }
    /// The text with its baseline cell bottom at (x, y) (y counted from the picture's bottom).
    void Draw(Picture& picture, const std::string& text, int x, int y, float scale, const float colour[3]) const
    {
        float penX = static_cast<float>(x);
        for (char c : text)
        {
            DrawGlyph(picture, c, penX, y, scale, colour);
            penX += Advance(c) * scale;
        }
    }
    void DrawCentred(Picture& picture, const std::string& text, int y, float scale, const float colour[3]) const
    {
        Draw(picture, text, (picture.width - Width(text, scale)) / 2, y, scale, colour);
    }

private:
    float Coverage(int c, int cx, int cy) const
    {
        int left = 0, top = 0;
        FontAtlas::CellOrigin(c, GlyphCell, left, top);
        const DdsImage::Level& level = atlas.levels[0];
        // The atlas holds each glyph's top row first; the pictures count rows from the bottom.
        const int x = left + cx;
        const int y = top + (GlyphCell - 1 - cy);
        return level.data[(static_cast<std::size_t>(y) * level.width + x) * 4 + 3] / 255.0f;
    }
    float Advance(char c) const
    {
        if (c == ' ')
            return GlyphCell * 0.35f;
        int right = 0;
        for (int cx = 0; cx < GlyphCell; ++cx)
            for (int cy = 0; cy < GlyphCell; ++cy)
                if (Coverage(static_cast<unsigned char>(c), cx, cy) > 0.0f)
                    right = cx;
        return static_cast<float>(right) + GlyphCell * 0.12f;
    }
    void DrawGlyph(Picture& picture, char c, float penX, int y, float scale, const float colour[3]) const
    {
        const int size = static_cast<int>(GlyphCell * scale);
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
            {
                const int cx = std::min(GlyphCell - 1, static_cast<int>(px / scale));
                const int cy = std::min(GlyphCell - 1, static_cast<int>(py / scale));
                picture.Blend(static_cast<int>(penX) + px, y + py, colour,
                              Coverage(static_cast<unsigned char>(c), cx, cy));
            }
    }

    DdsImage atlas;
};

/// A night-blue page with an amber double frame, for the two full-screen pictures.
Picture Page()
{
    Picture page(1024, 576);
    page.Fill([&](int x, int y, std::uint8_t* p) {
        const float t = static_cast<float>(y) / 575.0f;
        Set(p, static_cast<int>(6 + 10 * t), static_cast<int>(8 + 12 * t), static_cast<int>(26 + 30 * t), 240);
        const int edge = std::min(std::min(x, 1023 - x), std::min(y, 575 - y));
        if (edge == 18 || edge == 19 || edge == 26)
            Set(p, 220, 150, 40, 255);
    });
    return page;
}

const float Amber[3] = {1.0f, 0.72f, 0.25f};
const float Pale[3] = {0.9f, 0.9f, 0.95f};
const float Grey[3] = {0.6f, 0.62f, 0.7f};

Picture Credits(const Typesetter& type)
{
    Picture page = Page();
    int y = 470;
    type.DrawCentred(page, "OSTREL", y, 1.6f, Amber);
    y -= 46;
    type.DrawCentred(page, "THE AMBER VAULT", y, 0.8f, Pale);
    struct Line
    {
        const char* role;
        const char* who;
    };
    const Line lines[] = {{"DESIGN AND PROGRAMMING", "THE OSTREL TEAM"},
                          {"WORLD, PICTURES AND SOUNDS", "MADE BY OUR OWN TOOLS"},
                          {"ENGINE", "C++, OPENGL, OPENAL, LUA"},
                          {"THANKS", "TO EVERYONE WHO PLAYED"}};
    y -= 80;
    for (const Line& line : lines)
    {
        type.DrawCentred(page, line.role, y, 0.5f, Grey);
        y -= 34;
        type.DrawCentred(page, line.who, y, 0.7f, Pale);
        y -= 56;
    }
    type.DrawCentred(page, "CLICK OR PRESS ENTER", 46, 0.45f, Amber);
    return page;
}

Picture HowToPlay(const Typesetter& type)
{
    Picture page = Page();
    type.DrawCentred(page, "HOW TO PLAY", 480, 1.0f, Amber);
    const char* lines[] = {"W A S D     WALK",          "MOUSE     LOOK AROUND",
                           "LEFT BUTTON     SHOOT A COLUMN", "SPACE     JUMP",
                           "P OR ESCAPE     PAUSE",      "RAISE THE COLUMNS, STEER THE LIGHT,",
                           "OPEN THE VAULT"};
    int y = 400;
    for (const char* line : lines)
    {
        type.DrawCentred(page, line, y, 0.62f, Pale);
        y -= 48;
    }
    type.DrawCentred(page, "CLICK OR PRESS ENTER", 46, 0.45f, Amber);
    return page;
}

/// A round cursor: an amber ring with a bright centre dot, clear elsewhere.
Picture Cursor()
{
    Picture cursor(64, 64);
    cursor.Fill([](int x, int y, std::uint8_t* p) {
        const float dx = x - 31.5f, dy = y - 31.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float ring = std::max(0.0f, 1.0f - std::fabs(r - 22.0f) / 4.0f);
        const float dot = r < 5.0f ? 1.0f : 0.0f;
        const float a = std::max(ring, dot);
        Set(p, 255, dot > 0.0f ? 240 : 180, dot > 0.0f ? 200 : 60, static_cast<int>(255.0f * a));
    });
    return cursor;
}

/// The slider's filling: a warm gradient, brighter at the top.
Picture SliderBar()
{
    Picture bar(128, 16);
    bar.Fill([](int, int y, std::uint8_t* p) {
        const float t = y / 15.0f;
        Set(p, 230, static_cast<int>(120 + 80 * t), static_cast<int>(30 + 40 * t), 255);
    });
    return bar;
}

/// The slider's frame: a thin light outline, clear inside.
Picture SliderFrame()
{
    Picture frame(128, 32);
    frame.Fill([](int x, int y, std::uint8_t* p) {
        const bool edge = x < 2 || x > 125 || y < 3 || y > 28;
        edge ? Set(p, 220, 220, 230, 255) : Set(p, 0, 0, 0, 60);
    });
    return frame;
}

/// DXT5 blocks of the picture (its sides are multiples of four).
std::vector<std::uint8_t> Compressed(const Picture& picture)
{
    std::vector<std::uint8_t> out;
    for (int by = 0; by < picture.height / 4; ++by)
        for (int bx = 0; bx < picture.width / 4; ++bx)
        {
            std::uint8_t block[64], packed[16];
            for (int i = 0; i < 16; ++i)
            {
                const std::size_t at = (static_cast<std::size_t>(by * 4 + i / 4) * picture.width + bx * 4 + i % 4) * 4;
                std::copy(&picture.rgba[at], &picture.rgba[at] + 4, &block[i * 4]);
            }
            stb_compress_dxt_block(packed, block, 1, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + 16);
        }
    return out;
}

/// Large pictures are stored compressed, small ones exactly.
bool Write(const std::string& path, const Picture& picture)
{
    DdsImage image;
    const bool large = picture.width * picture.height > 256 * 256;
    image.format = large ? DdsImage::Format::DXT5 : DdsImage::Format::RGBA8;
    DdsImage::Level level;
    level.width = picture.width;
    level.height = picture.height;
    level.data = large ? Compressed(picture) : picture.rgba;
    image.levels.push_back(std::move(level));
    if (!WriteDds(path, image))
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
    const Typesetter type(argv[1]);
    if (!type.Ready())
    {
        std::fprintf(stderr, "cannot read the font %s\n", argv[1]);
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/";
    bool ok = Write(folder + "MenuCursor.dds", Cursor());
    ok = Write(folder + "MenuSliderBar.dds", SliderBar()) && ok;
    ok = Write(folder + "MenuSliderFrame.dds", SliderFrame()) && ok;
    ok = Write(folder + "MenuCredits.dds", Credits(type)) && ok;
    ok = Write(folder + "MenuHowToPlay.dds", HowToPlay(type)) && ok;
    return ok ? 0 : 1;
}
