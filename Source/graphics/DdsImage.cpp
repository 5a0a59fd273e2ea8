/*
 * Converts between DDS files and an in-memory mip chain, and unpacks DXT blocks in software.
 * Reading checks the header, picks a format from the pixel-format fields, then walks the levels
 * from largest to smallest, copying DXT blocks untouched and widening other pixels to RGBA8.
 * Writing goes the other way, except that RGBA8 is stored as BGRA. Words are put together byte by
 * byte in little-endian order, so the host's byte order doesn't matter. DecodeDxt is separate from
 * both paths and works on one level at a time.
 */
#include "graphics/DdsImage.h"

#include "platform/Paths.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace
{
constexpr std::uint32_t Magic = 0x20534444; // "DDS "
constexpr std::uint32_t HeaderSize = 124;
constexpr std::uint32_t PixelFormatSize = 32;
constexpr std::uint32_t FlagAlphaPixels = 0x1, FlagFourCC = 0x4, FlagRGB = 0x40, FlagLuminance = 0x20000;
constexpr std::uint32_t HeaderCaps = 0x1, HeaderHeight = 0x2, HeaderWidth = 0x4, HeaderPitch = 0x8,
                        HeaderPixelFormat = 0x1000, HeaderMipCount = 0x20000, HeaderLinearSize = 0x80000;
constexpr std::uint32_t CapsComplex = 0x8, CapsTexture = 0x1000, CapsMipmap = 0x400000;

// The first character lands in the low byte, so the result equals what ReadWord gives for the same
// four bytes in a file: DXT1 becomes 0x31545844.
constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c)) << 16 |
           std::uint32_t(std::uint8_t(d)) << 24;
}

std::uint32_t ReadWord(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

// Low byte first, the inverse of ReadWord. The vector must already hold at least four bytes from
// the given position.
void PutWord(std::vector<std::uint8_t>& out, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = std::uint8_t(value >> (8 * i));
}

struct PixelFormat
{
    std::uint32_t flags = 0, fourCC = 0, bits = 0, masks[4] = {0, 0, 0, 0};
};

// Takes one channel out of a packed pixel by its mask and widens it to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t missing)
{
    // A zero mask means the channel isn't stored. Leaving here also keeps the division below from
    // dividing by zero.
    if (mask == 0)
        return missing;
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    // Scales by the channel's own maximum, so a full field becomes 255. With mask 0xF800 the shift
    // is 11 and the maximum 31; a field of 16 gives 16 * 255 / 31 = 131.
    return std::uint8_t(((pixel & mask) >> shift) * 255u / maximum);
}

// Expands one level to four bytes per pixel. The caller has to make sure that source holds width *
// height * (bits / 8) bytes, since nothing here checks the length.
bool ReadUncompressed(const std::uint8_t* source, const PixelFormat& pf, DdsImage::Level& level)
{
    const int bytesPerPixel = int(pf.bits / 8);
    if (bytesPerPixel < 1 || bytesPerPixel > 4)
        return false;
    const bool luminance = (pf.flags & FlagLuminance) != 0;
    const bool alpha = (pf.flags & FlagAlphaPixels) != 0;
    level.data.resize(size_t(level.width) * level.height * 4);
    for (size_t i = 0; i < size_t(level.width) * level.height; ++i)
    {
        // Joins the pixel's one to four bytes, low byte first, so that the header's masks can be
        // applied to it as a number.
        std::uint32_t pixel = 0;
        for (int b = 0; b < bytesPerPixel; ++b)
            pixel |= std::uint32_t(source[i * bytesPerPixel + b]) << (8 * b);
        std::uint8_t* out = &level.data[i * 4];
        out[0] = Channel(pixel, pf.masks[0], 0);
        // Luminance files describe their grey value with the first mask, so that one channel is
        // copied to green and blue.
        out[1] = luminance ? out[0] : Channel(pixel, pf.masks[1], 0);
        out[2] = luminance ? out[0] : Channel(pixel, pf.masks[2], 0);
        out[3] = alpha ? Channel(pixel, pf.masks[3], 255) : 255;
    }
    return true;
}

// The four-character code is looked at first: when its flag is set, an unknown code gives None
// even if an RGB flag is also set.
DdsImage::Format FormatOf(const PixelFormat& pf)
{
    if (pf.flags & FlagFourCC)
    {
        if (pf.fourCC == FourCC('D', 'X', 'T', '1'))
            return DdsImage::Format::DXT1;
        if (pf.fourCC == FourCC('D', 'X', 'T', '3'))
            return DdsImage::Format::DXT3;
        if (pf.fourCC == FourCC('D', 'X', 'T', '5'))
            return DdsImage::Format::DXT5;
        return DdsImage::Format::None;
    }
    if (pf.flags & (FlagRGB | FlagLuminance))
        return DdsImage::Format::RGBA8;
    return DdsImage::Format::None;
}

// Each field is scaled by its own maximum, 31 or 63, so a full field reaches 255; green has the
// extra bit.
void Expand565(std::uint16_t c, std::uint8_t* rgb)
{
    rgb[0] = std::uint8_t(((c >> 11) & 31) * 255 / 31);
    rgb[1] = std::uint8_t(((c >> 5) & 63) * 255 / 63);
    rgb[2] = std::uint8_t((c & 31) * 255 / 31);
}

// Writes the 16 pixels of one colour block; fourColours forces the opaque four-colour mode (DXT3/5).
void DecodeColourBlock(const std::uint8_t* block, bool fourColours, std::uint8_t palette[4][4])
{
    const std::uint16_t c0 = std::uint16_t(block[0] | block[1] << 8), c1 = std::uint16_t(block[2] | block[3] << 8);
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    // Every entry starts opaque; only the last one can be made transparent, at the end.
    palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
    for (int k = 0; k < 3; ++k)
    {
        // The order of the two packed colours selects the mode. If c0 is greater, the other two
        // entries lie at one and two thirds: channel values 255 and 0 give 170 and 85. Otherwise
        // the third entry is the average and the fourth is black.
        if (fourColours || c0 > c1)
        {
            palette[2][k] = std::uint8_t((2 * palette[0][k] + palette[1][k]) / 3);
            palette[3][k] = std::uint8_t((palette[0][k] + 2 * palette[1][k]) / 3);
        }
        else
        {
            palette[2][k] = std::uint8_t((palette[0][k] + palette[1][k]) / 2);
            palette[3][k] = 0;
        }
    }
    if (!fourColours && c0 <= c1)
        palette[3][3] = 0;
}

// Builds eight alpha values from two stored end points, then looks up one for each of the 16
// pixels.
void DecodeAlpha5(const std::uint8_t* block, std::uint8_t alphas[16])
{
    std::uint8_t a[8] = {block[0], block[1]};
    for (int i = 2; i < 8; ++i)
    {
        // With the first end point larger, six values are spaced between them: 240 and 100 give
        // 220 at index 2 and 120 at index 7. Otherwise only four are, and the last two are fixed
        // at 0 and 255: 100 and 200 give 120 at index 2 and 180 at index 5.
        if (a[0] > a[1])
            a[i] = std::uint8_t(((8 - i) * a[0] + (i - 1) * a[1]) / 7);
        else
            a[i] = i < 6 ? std::uint8_t(((6 - i) * a[0] + (i - 1) * a[1]) / 5) : (i == 6 ? 0 : 255);
    }
    // The six bytes after the end points hold 48 bits, which is sixteen 3-bit indices with the
    // first pixel lowest.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        alphas[i] = a[(bits >> (3 * i)) & 7];
}
}

bool IsDdsData(const std::uint8_t* bytes, size_t size)
{
    return size >= 4 && ReadWord(bytes) == Magic;
}

size_t DdsLevelSize(DdsImage::Format format, int width, int height)
{
    // Partial blocks count as whole ones. A 10 by 6 level takes 3 * 2 = 6 blocks, 48 bytes in
    // DXT1, and a 1 by 1 level still takes one block.
    const size_t blocks = size_t(std::max(1, (width + 3) / 4)) * size_t(std::max(1, (height + 3) / 4));
    switch (format)
    {
    case DdsImage::Format::DXT1: return blocks * 8;
    case DdsImage::Format::DXT3:
    case DdsImage::Format::DXT5: return blocks * 16;
    case DdsImage::Format::RGBA8: return size_t(width) * height * 4;
    default: return 0;
    }
}

bool ReadDds(const std::uint8_t* bytes, size_t size, DdsImage& image)
{
    image = DdsImage{};
    // Requiring all 128 bytes of magic and header here is what allows the field reads below to go
    // without checks of their own.
    if (size < 4 + HeaderSize || !IsDdsData(bytes, size) || ReadWord(bytes + 4) != HeaderSize)
        return false;
    // Offsets from here on skip the magic word, so each is 4 less than the position WriteDds uses
    // for the same field.
    const std::uint8_t* header = bytes + 4;
    const int height = int(ReadWord(header + 8)), width = int(ReadWord(header + 12));
    const std::uint32_t mipCount = ReadWord(header + 24);
    PixelFormat pf;
    pf.flags = ReadWord(header + 76);
    pf.fourCC = ReadWord(header + 80);
    pf.bits = ReadWord(header + 84);
    for (int i = 0; i < 4; ++i)
        pf.masks[i] = ReadWord(header + 88 + 4 * i);
    const DdsImage::Format format = FormatOf(pf);
    // A size above the int range turns negative in the conversion and is rejected here too. The
    // upper limit keeps the level sizes computed below small enough for their types.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || format == DdsImage::Format::None)
        return false;

    image.format = format;
    // A count of 0 still means one level. Fifteen is enough for the largest accepted side, as
    // 16384 halves to 1 in 14 steps.
    const int levels = std::clamp(int(mipCount), 1, 15);
    size_t offset = 4 + HeaderSize;
    int w = width, h = height;
    for (int i = 0; i < levels; ++i)
    {
        DdsImage::Level level{w, h, {}};
        // This is the size in the file, not in memory: a 24-bit pixel takes 3 bytes here but 4
        // once expanded. It is 0 when the bit count is below 8, which ends the loop.
        const size_t stored = image.IsCompressed() ? DdsLevelSize(format, w, h) : size_t(w) * h * (pf.bits / 8);
        if (stored == 0 || offset + stored > size)
            break; // a truncated chain keeps the levels read so far
        if (image.IsCompressed())
            level.data.assign(bytes + offset, bytes + offset + stored);
        else if (!ReadUncompressed(bytes + offset, pf, level))
            return false;
        image.levels.push_back(std::move(level));
        offset += stored;
        if (w == 1 && h == 1)
            break;
        // The shorter side stays at 1 while the other keeps halving: 8 by 2, 4 by 1, 2 by 1, 1 by
        // 1.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    if (image.levels.empty())
        image.format = DdsImage::Format::None;
    return !image.levels.empty();
}

namespace
{
/// The pixels with red and blue swapped, as the A8R8G8B8 layout stores them.
std::vector<std::uint8_t> RgbaToBgra(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> bgra(rgba);
    for (size_t i = 0; i + 3 < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    return bgra;
}
}

bool WriteDds(const std::string& path, const DdsImage& image)
{
    if (image.levels.empty() || image.format == DdsImage::Format::None)
        return false;
    // Starts zeroed, so fields that aren't set below are written as 0.
    std::vector<std::uint8_t> header(4 + HeaderSize, 0);
    const bool mips = image.levels.size() > 1;
    PutWord(header, 0, Magic);
    PutWord(header, 4, HeaderSize);
    std::uint32_t flags = HeaderCaps | HeaderHeight | HeaderWidth | HeaderPixelFormat;
    flags |= image.IsCompressed() ? HeaderLinearSize : HeaderPitch;
    if (mips)
        flags |= HeaderMipCount;
    PutWord(header, 8, flags);
    PutWord(header, 12, std::uint32_t(image.Height()));
    PutWord(header, 16, std::uint32_t(image.Width()));
    // This field depends on the flag chosen above: the byte size of the whole first level for DXT,
    // or the bytes in one row otherwise. A 64 by 64 image gives 2048 as DXT1 and 256 as RGBA8.
    PutWord(header, 20, image.IsCompressed() ? std::uint32_t(image.levels[0].data.size()) : std::uint32_t(image.Width() * 4));
    PutWord(header, 28, std::uint32_t(image.levels.size()));
    PutWord(header, 76, PixelFormatSize);
    if (image.IsCompressed())
    {
        PutWord(header, 80, FlagFourCC);
        // DXT5 is the only format left for the last case, because None was refused at the top and
        // RGBA8 takes the other branch.
        const char digit = image.format == DdsImage::Format::DXT1 ? '1' : image.format == DdsImage::Format::DXT3 ? '3' : '5';
        PutWord(header, 84, FourCC('D', 'X', 'T', digit));
    }
    else
    {
        // A8R8G8B8, blue first in memory: the uncompressed layout every common image tool reads right.
        PutWord(header, 80, FlagRGB | FlagAlphaPixels);
        PutWord(header, 88, 32);
        PutWord(header, 92, 0x00ff0000);
        PutWord(header, 96, 0x0000ff00);
        PutWord(header, 100, 0x000000ff);
        PutWord(header, 104, 0xff000000);
    }
    PutWord(header, 108, CapsTexture | (mips ? CapsComplex | CapsMipmap : 0));

    std::FILE* file = std::fopen(NativePath(path).c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    for (const DdsImage::Level& level : image.levels)
    {
        const std::vector<std::uint8_t> bytes = image.IsCompressed() ? level.data : RgbaToBgra(level.data);
        // After one failed write the later levels are skipped, but the loop still runs on to the
        // close.
        ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    // Closing comes before the test of ok so the file is closed even after a failed write.
    // Buffered data may only reach the disk here, so its result counts as well.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

std::vector<std::uint8_t> DecodeDxt(DdsImage::Format format, const DdsImage::Level& level)
{
    std::vector<std::uint8_t> pixels(size_t(level.width) * level.height * 4, 0);
    const int blocksWide = std::max(1, (level.width + 3) / 4), blocksHigh = std::max(1, (level.height + 3) / 4);
    const size_t blockBytes = format == DdsImage::Format::DXT1 ? 8 : 16;
    // Data too short for the level's blocks gives an all-zero picture of the right size instead of
    // a partial decode.
    if (level.data.size() < size_t(blocksWide) * blocksHigh * blockBytes)
        return pixels;
    for (int by = 0; by < blocksHigh; ++by)
        for (int bx = 0; bx < blocksWide; ++bx)
        {
            const std::uint8_t* block = &level.data[(size_t(by) * blocksWide + bx) * blockBytes];
            std::uint8_t alphas[16];
            std::fill(std::begin(alphas), std::end(alphas), std::uint8_t(255));
            // DXT3 stores 4 bits of alpha per pixel, two pixels to a byte with the low half first.
            // Multiplying by 17 maps 15 to 255.
            if (format == DdsImage::Format::DXT3)
                for (int i = 0; i < 16; ++i)
                    alphas[i] = std::uint8_t(((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
            else if (format == DdsImage::Format::DXT5)
                DecodeAlpha5(block, alphas);
            // The colour part is the last 8 bytes of a block: offset 0 in DXT1, and 8 in the other
            // two, where alpha comes first.
            const std::uint8_t* colour = block + (blockBytes - 8);
            std::uint8_t palette[4][4];
            DecodeColourBlock(colour, format != DdsImage::Format::DXT1, palette);
            const std::uint32_t indices = ReadWord(colour + 4);
            for (int i = 0; i < 16; ++i)
            {
                const int x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Blocks at the right and bottom edges can reach past the picture. A 2 by 2 level
                // keeps only pixels 0, 1, 4 and 5 of its block.
                if (x >= level.width || y >= level.height)
                    continue;
                std::uint8_t* out = &pixels[(size_t(y) * level.width + x) * 4];
                std::memcpy(out, palette[(indices >> (2 * i)) & 3], 4);
                // DXT1 keeps the alpha from the palette, where its transparent entry is marked.
                if (format != DdsImage::Format::DXT1)
                    out[3] = alphas[i];
            }
        }
    return pixels;
}
