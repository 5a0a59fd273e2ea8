/*
 * Rasterises a font through Font and copies each glyph's coverage into its cell of a square RGBA8
 * image with one level. Glyphs are centred across the cell and share one baseline.
 */
#include "graphics/FontAtlas.h"

#include "graphics/Font.h"

#include <algorithm>
#include <map>

void FontAtlas::CellOrigin(int c, int cellSize, int& left, int& top)
{
    left = (c % Cells) * cellSize;
    // Rows are counted from the bottom. With 32-pixel cells, character 65 is in column 1 and row
    // 4, so left is 32 and top is (15 - 4) * 32 = 352.
    top = (Cells - 1 - c / Cells) * cellSize;
}

DdsImage FontAtlas::Build(const std::string& fontPath, int cellSize)
{
    DdsImage image;
    std::map<char, Font::GlyphBitmap> glyphs;
    // At 96 dpi, points of three quarters of the cell give an em of the cell's height.
    const auto points = static_cast<std::uint16_t>(std::max(1, cellSize * 3 / 5));
    if (!Font::RasterizeFile(fontPath, points, glyphs))
        return image;
    const int size = Cells * cellSize;
    DdsImage::Level level;
    level.width = level.height = size;
    level.data.assign(static_cast<std::size_t>(size) * size * 4, 0);
    // Colour is white even where alpha is 0, so filtering at glyph edges doesn't blend in black.
    for (std::size_t i = 0; i < level.data.size(); i += 4)
        level.data[i] = level.data[i + 1] = level.data[i + 2] = 255;
    const int baseline = cellSize * 4 / 5;
    for (const auto& [c, g] : glyphs)
    {
        int left = 0, top = 0;
        CellOrigin(static_cast<unsigned char>(c), cellSize, left, top);
        // A glyph wider than the cell starts at its left edge instead of at a negative offset.
        const int x0 = left + std::max(0, (cellSize - g.width) / 2);
        // With a 40-pixel cell the baseline is 32 rows down, so a glyph with bearing 20 starts at
        // row 12.
        const int y0 = top + baseline - g.bearing;
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
            {
                const int px = x0 + x, py = y0 + y;
                // Ink that would spill into a neighbouring cell is cut off.
                if (px < left || px >= left + cellSize || py < top || py >= top + cellSize)
                    continue;
                level.data[(static_cast<std::size_t>(py) * size + px) * 4 + 3] = g.pixels[static_cast<std::size_t>(y) * g.width + x];
            }
    }
    image.format = DdsImage::Format::RGBA8;
    image.levels.push_back(std::move(level));
    return image;
}
