#pragma once

/// One rasterised character: its single-channel texture, the bitmap's size in pixels, the advance
/// and the distance from the baseline up to the bitmap's top in whole pixels.
struct FontGlyph
{
    unsigned texture = 0;
    float width = 0.0f;
    float height = 0.0f;
    int advance = 0;
    int bearing = 0;
};
