/*
 * Turns a font file into grey bitmaps with FreeType and uploads each one as a texture, kept in a
 * map by character. The constructor starts the shared library and builds the text program; Load
 * then rasterises, replaces the old textures and fills the map. The library handle belongs to the
 * process, not to one Font, and RasterizeFile can be used without a Font or a GL context.
 */
#include "graphics/Font.h"

#include "graphics/ShaderProgram.h"
#include "platform/Paths.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <cstdlib>
#include <cstring>

namespace
{
FT_Library library = nullptr;
bool freeTypeInitialised = false;
}

bool Font::InitFreeType()
{
    if (freeTypeInitialised)
        return true;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    freeTypeInitialised = true;
    return true;
}

bool Font::IsFreeTypeInitialised() { return freeTypeInitialised; }

std::string Font::FontFolder(bool editorMode)
{
    return NativePath(editorMode ? "..\\Assets\\Fonts\\" : ".\\Assets\\Fonts\\");
}

Font::Font(bool editorMode) : editorMode(editorMode)
{
    // Returning here leaves valid false and the program null, and Load then refuses to run.
    if (!InitFreeType())
        return;
    textProgram = new ShaderProgram();
    textProgram->AttachShader("textD.vert");
    textProgram->AttachShader("textD.frag");
    textProgram->Link();
    valid = true;
}

Font::~Font()
{
    DeleteGlyphs();
    delete textProgram;
    textProgram = nullptr;
    loaded = valid = false;
    // This ends the library for the whole process. A later InitFreeType starts it again because
    // the flag is cleared below.
    if (freeTypeInitialised)
        FT_Done_FreeType(library);
    library = nullptr;
    freeTypeInitialised = false;
}

void Font::DeleteGlyphs()
{
    for (auto& [c, g] : glyphs)
        if (g.texture)
            glDeleteTextures(1, &g.texture);
    glyphs.clear();
}

const FontGlyph& Font::GetGlyph(char c) const
{
    // Static, so the returned reference stays valid after the call. A reference to a found glyph
    // lasts only until the glyphs are next deleted or reloaded.
    static const FontGlyph missing{};
    auto it = glyphs.find(c);
    return it == glyphs.end() ? missing : it->second;
}

std::vector<std::uint8_t> Font::CopyRows(const std::uint8_t* buffer, int width, int rows, int pitch)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    if (!buffer || width <= 0 || rows <= 0)
        return pixels;
    // The stride can be larger than the width; the padding after each row is dropped and the
    // result is tightly packed.
    const int stride = std::abs(pitch);
    for (int r = 0; r < rows; ++r)
    {
        // A negative pitch stores the bottom row first.
        int source = pitch >= 0 ? r : rows - 1 - r;
        // With 3 rows and a pitch of -4, output row 0 is read from offset 8 and row 2 from offset
        // 0.
        std::memcpy(&pixels[static_cast<std::size_t>(r) * width], buffer + static_cast<std::ptrdiff_t>(source) * stride,
                    static_cast<std::size_t>(width));
    }
    return pixels;
}

bool Font::RasterizeFile(const std::string& path, std::uint16_t size, std::map<char, GlyphBitmap>& out)
{
    if (!InitFreeType())
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return false;
    // FreeType takes the size in 64ths of a point. At 96 dpi, size 12 gives an em of 12 * 96 / 72
    // = 16 pixels.
    if (FT_Set_Char_Size(face, size * 64, size * 64, 96, 96) != 0)
    {
        FT_Done_Face(face);
        return false;
    }
    for (int c = 32; c <= 126; ++c)
    {
        FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        // Index 0 means the face has no such character. It is left out of the map, and so is one
        // that fails to render.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        GlyphBitmap g;
        g.width = static_cast<int>(bitmap.width);
        g.rows = static_cast<int>(bitmap.rows);
        // Shifting by 6 turns 64ths of a pixel into whole pixels: 640 becomes 10.
        g.advance = static_cast<int>(slot->advance.x >> 6);
        g.bearing = static_cast<int>(slot->metrics.horiBearingY >> 6);
        // The pixels are copied now because the face reuses its glyph slot for the next character.
        g.pixels = CopyRows(bitmap.buffer, g.width, g.rows, bitmap.pitch);
        out[static_cast<char>(c)] = std::move(g);
    }
    FT_Done_Face(face);
    return true;
}

unsigned Font::UploadGlyph(const GlyphBitmap& bitmap)
{
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding, so GL's default alignment of 4 would misread a glyph 3
    // pixels wide. The default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.pixels.empty() ? nullptr : bitmap.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // There are no mip levels, and the default minifying filter would need them for the texture to
    // be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

bool Font::Load(const std::string& name, std::uint16_t size)
{
    // The library flag is tested as well as valid, because destroying another Font shuts the
    // shared library down.
    if (!valid || !freeTypeInitialised)
        return false;
    std::map<char, GlyphBitmap> bitmaps;
    if (!RasterizeFile(FontFolder(editorMode) + name, size, bitmaps))
        return false;
    // The old glyphs go only after the new file has been rasterised, so a failed load keeps the
    // previous font usable.
    DeleteGlyphs();
    for (const auto& [c, bitmap] : bitmaps)
        glyphs[c] = {UploadGlyph(bitmap), static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows),
                     bitmap.advance, bitmap.bearing};
    glBindTexture(GL_TEXTURE_2D, 0);
    fileName = name;
    loaded = true;
    return true;
}
