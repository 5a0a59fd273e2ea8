#pragma once

#include "graphics/FontGlyph.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FT_FaceRec_;
class ShaderProgram;

/// A TrueType font rasterised with FreeType: one GL_R8 texture per character 32..126, and the
/// "textD" program the texts draw with. Main thread.
class Font
{
public:
    /// A glyph's grey bitmap, rows top first, before it becomes a texture.
    struct GlyphBitmap
    {
        int width = 0;
        int rows = 0;
        int advance = 0;
        int bearing = 0;
        std::vector<std::uint8_t> pixels;
    };

    /// Initialises FreeType if needed and creates the text program; an editor font reads the editor's folder.
    explicit Font(bool editorMode = false);
    /// Deletes the glyph textures and the program, and shuts FreeType down.
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Rasterises characters 32..126 of the file under the font folder at the pixel size; false when the
    /// font is invalid or the file cannot be opened or sized.
    bool Load(const std::string& fileName, std::uint16_t size);
    /// The glyph of a character; an all-zero glyph for one the face lacks.
    const FontGlyph& GetGlyph(char c) const;

    /// Reads the bitmaps of characters 32..126 (no GL); false when the file cannot be opened or sized.
    static bool RasterizeFile(const std::string& path, std::uint16_t size, std::map<char, GlyphBitmap>& out);
    /// Copies a FreeType bitmap row by row with its pitch (negative pitch: rows stored bottom first).
    static std::vector<std::uint8_t> CopyRows(const std::uint8_t* buffer, int width, int rows, int pitch);
    /// Initialises the process-wide FreeType library once; false when it cannot.
    static bool InitFreeType();
    static bool IsFreeTypeInitialised();
    /// The folder the fonts load from, in "/" form: editor mode runs one folder down.
    static std::string FontFolder(bool editorMode);

    std::map<char, FontGlyph> glyphs;
    FT_FaceRec_* face = nullptr;
    ShaderProgram* textProgram = nullptr;
    std::string fileName;
    bool loaded = false;
    bool valid = false;
    const bool editorMode;

private:
    static unsigned UploadGlyph(const GlyphBitmap& bitmap);
    void DeleteGlyphs();
};
