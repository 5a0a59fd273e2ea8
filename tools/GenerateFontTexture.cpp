// Writes the frame-rate text's bitmap font "font.dds" from a TrueType file.
// Usage: ostrel_generate_font_texture <font file> <output .dds>
#include "graphics/DdsImage.h"
#include "graphics/FontAtlas.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <font file> <output .dds>\n", argv[0]);
        return 2;
    }
    DdsImage image = FontAtlas::Build(argv[1], 16);
    if (image.levels.empty())
    {
        std::fprintf(stderr, "cannot read the font %s\n", argv[1]);
        return 1;
    }
    if (!WriteDds(argv[2], image))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
