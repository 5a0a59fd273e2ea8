#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A DDS picture in memory: its pixel format and its mip chain, rows top first as in the file.
struct DdsImage
{
    enum class Format { None, DXT1, DXT3, DXT5, RGBA8 };

    struct Level
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> data;
    };

    Format format = Format::None;
    std::vector<Level> levels;

    bool IsCompressed() const { return format == Format::DXT1 || format == Format::DXT3 || format == Format::DXT5; }
    int Width() const { return levels.empty() ? 0 : levels[0].width; }
    int Height() const { return levels.empty() ? 0 : levels[0].height; }
};

/// True when the bytes start with the DDS magic word.
bool IsDdsData(const std::uint8_t* bytes, size_t size);
/// Parses a DDS file held in memory: DXT1, DXT3, DXT5 blocks are kept as they are; uncompressed
/// RGB, RGBA, BGR(A) and luminance pixels become RGBA8. False when the data is not a readable DDS.
bool ReadDds(const std::uint8_t* bytes, size_t size, DdsImage& image);
/// Writes an RGBA8 or DXT image with all its levels; false when the file cannot be written.
bool WriteDds(const std::string& path, const DdsImage& image);
/// Decodes one level of a DXT image into RGBA8 pixels (for drivers without S3TC and for tests).
std::vector<std::uint8_t> DecodeDxt(DdsImage::Format format, const DdsImage::Level& level);
/// Bytes of one level of the given size in the given format.
size_t DdsLevelSize(DdsImage::Format format, int width, int height);
