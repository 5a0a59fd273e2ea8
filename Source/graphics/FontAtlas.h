#pragma once

#include "graphics/DdsImage.h"

#include <string>

/// The bitmap font of the frame-rate text: characters 32..126 of a TrueType file in a 16 by 16 grid
/// of square cells (character c in column c mod 16 and grid row c div 16), white with the glyph's
/// coverage in alpha. Grid row 0 is the image's bottom band, as the frame-rate uvs (v = 1 - row / 16)
/// expect from a texture whose first file row is v = 0; each glyph stands upright.
class FontAtlas
{
public:
    static constexpr int Cells = 16;

    /// Rasterises the font at a size that fits the cells; an empty image when the file cannot be read.
    static DdsImage Build(const std::string& fontPath, int cellSize);
    /// The pixel rectangle (left, top in file rows) of a character's cell.
    static void CellOrigin(int c, int cellSize, int& left, int& top);
};
