/*
 * Checks the arithmetic behind text drawing without a GL context: the quads of Text::BuildMesh,
 * the frame-rate vertices, the queue of frame texts and the rasterising of a font file. BuildMesh
 * takes a map of glyph metrics and fills positions, texture coordinates and indices, with four
 * vertices and six indices per character. The frame-rate path writes six vertices per character
 * and no indices. The layout tests use metrics made by hand, so the expected coordinates can be
 * worked out from them.
 */
#include "graphics/Font.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
// Glyph metrics chosen by hand: no FreeType, no GL.
std::map<char, FontGlyph> HandGlyphs()
{
    // The values are texture, width, height, advance and bearing. The advance differs from the
    // width (10 against 9 for A), which lets a test tell which of the two sets the size of a quad.
    return {{'A', {0, 9.0f, 12.0f, 10, 12}}, {'B', {0, 8.0f, 12.0f, 9, 12}}, {' ', {0, 0.0f, 0.0f, 5, 0}}};
}

float X(const std::vector<float>& positions, int vertex) { return positions[3 * vertex]; }
}

TEST(TextLayout, QuadsFollowTheAdvancesTwoUnitsApart)
{
    auto glyphs = HandGlyphs();
    std::vector<float> p, uv;
    std::vector<std::uint16_t> idx;
    Text::BuildMesh("AB", &glyphs, p, uv, idx);
    ASSERT_EQ(p.size(), 8u * 3u);
    // The pen starts at 2 and a quad is as wide as its glyph's advance: A spans 2 to 12, the gap
    // of two puts B at 14, and its advance of 9 ends it at 23. The corners run top left, top
    // right, bottom right, bottom left.
    const float xs[8] = {2, 12, 12, 2, 14, 23, 23, 14};
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(X(p, v), xs[v]) << "vertex " << v;
    EXPECT_EQ(p[1], -12.0f) << "top is the bearing above the baseline (y down)";
    EXPECT_EQ(p[7], 0.0f) << "bottom is height minus bearing";
    EXPECT_EQ(idx, (std::vector<std::uint16_t>{0, 3, 1, 3, 2, 1, 4, 7, 5, 7, 6, 5}));
    EXPECT_EQ(std::vector<float>(uv.begin(), uv.begin() + 8), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
}

TEST(TextLayout, LineFeedReturnsThePenAndDrawsASpace)
{
    auto glyphs = HandGlyphs();
    std::vector<float> p, uv;
    std::vector<std::uint16_t> idx;
    Text::BuildMesh("A\nB", &glyphs, p, uv, idx);
    ASSERT_EQ(p.size(), 12u * 3u);
    EXPECT_EQ(X(p, 4), 2.0f) << "the line feed's space quad starts at the left edge";
    EXPECT_EQ(X(p, 5), 7.0f);
    EXPECT_EQ(X(p, 8), 9.0f) << "B follows the space: 2 + advance(space) + 2";
}

TEST(TextLayout, CharactersOutsideTheRangeAreSpacesAndMissingOnesAreEmpty)
{
    auto glyphs = HandGlyphs();
    std::vector<float> p, uv;
    std::vector<std::uint16_t> idx;
    Text::BuildMesh(std::string("A\xE9") + "Z", &glyphs, p, uv, idx);
    EXPECT_EQ(Text::Drawable('\xE9'), ' ');
    EXPECT_EQ(Text::Drawable('~'), '~');
    EXPECT_EQ(X(p, 5) - X(p, 4), 5.0f) << "a byte above 127 is laid out as a space";
    // Z is in the printable range but not in the map. It still gets its four vertices, with both
    // sides at the same x.
    EXPECT_EQ(X(p, 9), X(p, 8)) << "a character the font lacks has zero width";
}

TEST(TextLayout, EmptyAndOverlongTexts)
{
    std::vector<float> p, uv;
    std::vector<std::uint16_t> idx;
    Text::BuildMesh("", nullptr, p, uv, idx);
    EXPECT_TRUE(p.empty());
    // At four vertices each, 20000 characters would need 80000, more than a 16-bit index can
    // address. A null glyph map is accepted here too.
    Text::BuildMesh(std::string(20000, 'A'), nullptr, p, uv, idx);
    EXPECT_EQ(idx.size(), Text::MaxCharacters * 6) << "cut where 16-bit counts end";
}

TEST(TextLayout, FrameRateStringFillsFifteenCells)
{
    const std::string s = GraphicsManager::FormatFPS(60.0);
    EXPECT_EQ(s, "FPS: 60.000000\n");
    std::vector<float> p, uv;
    GraphicsManager::BuildFPSVertices(s.c_str(), p, uv);
    // Six vertices of two floats make 12 floats per character, so the fifteenth starts at 14 * 12
    // = 168.
    ASSERT_EQ(p.size(), 90u * 2u);
    float lowest = 1e9f, highest = -1e9f;
    for (std::size_t i = 0; i < p.size(); i += 2)
    {
        lowest = std::min(lowest, p[i]);
        highest = std::max(highest, p[i]);
    }
    EXPECT_EQ(lowest, 10.0f);
    // Fifteen cells of 15 from x 10: 10 + 15 * 15 = 235.
    EXPECT_EQ(highest, 235.0f);
    // The line feed (code 10) takes column 10 of grid row 0: u from 10/16, v from 1 down.
    const std::size_t last = 14 * 12;
    EXPECT_EQ(uv[last], 10.0f / 16.0f);
    EXPECT_EQ(uv[last + 1], 1.0f);
    EXPECT_EQ(uv[last + 3], 1.0f - 1.0f / 16.0f);
    // 'F' is 70: column 6, grid row 4.
    EXPECT_EQ(uv[0], 6.0f / 16.0f);
    EXPECT_EQ(uv[1], 1.0f - 4.0f / 16.0f);
}

TEST(TextLayout, SameStringTwiceInAFrameKeepsTheFirst)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    gm.AddText("PLAY", {0.1f, 0.2f, 0.0f}, {1, 0, 0, 1});
    gm.AddText("PLAY", {0.5f, 0.5f, 0.0f}, {0, 1, 0, 1});
    gm.AddText("QUIT", {0.0f, -0.2f, 0.0f}, {1, 1, 1, 1});
    // The count is asserted first because operator[] would insert a default entry for a missing
    // key.
    ASSERT_EQ(gm.frameTexts.size(), 2u);
    EXPECT_EQ(gm.frameTexts["PLAY"].position, glm::vec3(0.1f, 0.2f, 0.0f));
    EXPECT_EQ(gm.frameTexts["PLAY"].colour, glm::vec4(1, 0, 0, 1));
}

TEST(FontRaster, CopiesRowsWithThePitch)
{
    // Two rows of three pixels stored four bytes apart, then the same stored bottom row first.
    const std::uint8_t down[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    EXPECT_EQ(Font::CopyRows(down, 3, 2, 4), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    const std::uint8_t up[8] = {4, 5, 6, 99, 1, 2, 3, 99};
    // With a negative pitch the top row is the last one stored, so the copy begins at offset 4 and
    // steps back by four bytes.
    EXPECT_EQ(Font::CopyRows(up, 3, 2, -4), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Font::CopyRows(nullptr, 0, 0, 0).empty());
}

TEST(FontRaster, MenuFontHasEveryPrintableCharacter)
{
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Fonts/SEASANS.TTF";
    ASSERT_TRUE(std::filesystem::exists(path)) << "the build copies the font there";
    std::map<char, Font::GlyphBitmap> glyphs;
    ASSERT_TRUE(Font::RasterizeFile(path, 20, glyphs));
    EXPECT_EQ(glyphs.size(), 95u);
    const Font::GlyphBitmap& h = glyphs.at('H');
    EXPECT_GT(h.advance, 10);
    // At 96 dpi, 20 points make an em of 20 * 96 / 72, about 26.7 pixels, and a capital takes up
    // part of that.
    EXPECT_GT(h.bearing, 10) << "about the cap height at 20 points, 96 dpi";
    EXPECT_EQ(h.pixels.size(), static_cast<std::size_t>(h.width * h.rows));
    int ink = 0;
    for (std::uint8_t v : h.pixels)
        ink += v > 128;
    EXPECT_GT(ink, 50);
    EXPECT_EQ(glyphs.at(' ').pixels.size(), 0u);
}

TEST(FontRaster, MissingFileIsRefused)
{
    std::map<char, Font::GlyphBitmap> glyphs;
    EXPECT_FALSE(Font::RasterizeFile("/nonexistent/NOFONT.TTF", 20, glyphs));
    EXPECT_TRUE(glyphs.empty());
}
