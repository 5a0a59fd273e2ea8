/*
 * Checks reading, writing and decoding of DDS images against bytes whose right values are known
 * beforehand. Some inputs are built by hand from a 128-byte header plus pixel data, some are
 * written to a temporary folder with WriteDds and read back as raw bytes, and two come from the
 * game's own assets. ReadDds gets a pointer and a size, so the file access stays in the test
 * helpers. Block-compressed data goes straight to DecodeDxt as a single 4x4 level.
 */
#include "TestGameFolder.h"

#include "graphics/DdsImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// A file that can't be opened gives an empty vector, not an error, so a missing file only shows up
// in the caller's next check. Binary mode keeps the bytes untouched by newline translation.
std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Builds a square image, with the chain down to 1x1 when mips is set: size 16 gives levels of 16,
// 8, 4, 2 and 1. The byte pattern wraps at 256 and starts at the level's size, so the 16 level
// begins 16, 23, 30 and the 8 level begins 8, 15, 22. Levels that were swapped or repeated would
// therefore compare unequal.
DdsImage Gradient(int size, bool mips)
{
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    for (int s = size; s >= 1; s /= 2)
    {
        DdsImage::Level level{s, s, std::vector<std::uint8_t>(size_t(s) * s * 4)};
        for (size_t i = 0; i < level.data.size(); ++i)
            level.data[i] = std::uint8_t(i * 7 + s);
        image.levels.push_back(level);
        if (!mips)
            break;
    }
    return image;
}

// A DDS header for hand-made files: 8-bit luminance or 24-bit BGR pixels.
std::vector<std::uint8_t> Header(int width, int height, unsigned flags, unsigned bits, const unsigned masks[4])
{
    // The 128 bytes are the 4-byte magic and a 124-byte header; fields not set below stay zero.
    // Height comes before width. The pixel format starts at byte 76, which puts the four-character
    // code at 84, the bit count at 88 and the masks at 92.
    std::vector<std::uint8_t> bytes(128, 0);
    const unsigned words[] = {0x20534444, 124, 0x100F, unsigned(height), unsigned(width)};
    std::memcpy(bytes.data(), words, sizeof words);
    const unsigned format[] = {32, flags, 0, bits, masks[0], masks[1], masks[2], masks[3]};
    std::memcpy(bytes.data() + 76, format, sizeof format);
    return bytes;
}
}

TEST(DdsImage, RgbaRoundTripKeepsEveryLevel)
{
    TestGameFolder folder;
    const DdsImage written = Gradient(16, true);
    ASSERT_TRUE(WriteDds(folder.Path("g.dds"), written));
    const std::vector<std::uint8_t> bytes = ReadAll(folder.Path("g.dds"));
    DdsImage read;
    ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.format, DdsImage::Format::RGBA8);
    ASSERT_EQ(read.levels.size(), 5u);
    for (size_t i = 0; i < read.levels.size(); ++i)
    {
        EXPECT_EQ(read.levels[i].width, 16 >> i);
        EXPECT_EQ(read.levels[i].data, written.levels[i].data) << "level " << i;
    }
}

TEST(DdsImage, UncompressedLayoutsBecomeRgba)
{
    struct Case
    {
        unsigned flags, bits, masks[4];
        std::vector<std::uint8_t> pixel;
        std::uint8_t rgba[4];
    };
    // Pixel bytes are in file order and form a little-endian value that the masks pick apart. For
    // BGR, 10, 20, 30 is 0x1E140A, and the mask 0xff0000 takes 0x1E, so red is 30. In the 565 case
    // the bytes 0x00, 0xf8 make 0xf800, whose five full red bits must widen to 255. Without an
    // alpha mask the result is opaque.
    const Case cases[] = {
        {0x20000, 8, {0xff, 0, 0, 0}, {90}, {90, 90, 90, 255}},                          // luminance
        {0x40, 24, {0xff0000, 0xff00, 0xff, 0}, {10, 20, 30}, {30, 20, 10, 255}},       // BGR
        {0x41, 32, {0xff0000, 0xff00, 0xff, 0xff000000}, {1, 2, 3, 4}, {3, 2, 1, 4}},   // BGRA
        {0x41, 16, {0xf800, 0x07e0, 0x001f, 0}, {0x00, 0xf8}, {255, 0, 0, 255}},        // 565 with no alpha mask
    };
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = Header(1, 1, c.flags, c.bits, c.masks);
        bytes.insert(bytes.end(), c.pixel.begin(), c.pixel.end());
        DdsImage image;
        ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), image)) << c.bits;
        EXPECT_EQ(std::vector<std::uint8_t>(image.levels[0].data.begin(), image.levels[0].data.end()),
                  std::vector<std::uint8_t>(c.rgba, c.rgba + 4)) << c.bits;
    }
}

TEST(DdsImage, BadFilesAreRefused)
{
    const unsigned masks[4] = {0xff, 0xff00, 0xff0000, 0xff000000};
    std::vector<std::uint8_t> truncated = Header(4, 4, 0x41, 32, masks);
    // A 4x4 image at 32 bits needs 64 bytes of pixels, and only 10 follow the header.
    truncated.resize(truncated.size() + 10);
    std::vector<std::uint8_t> notDds(200, 'x');
    std::vector<std::uint8_t> unknownFourCC = Header(4, 4, 0x4, 0, masks);
    std::memcpy(unknownFourCC.data() + 84, "ATI2", 4);
    // The 64 bytes of payload would be enough even for uncompressed 32-bit pixels, so the refusal
    // can't be put down to a short file.
    unknownFourCC.resize(unknownFourCC.size() + 64);
    for (const auto* bytes : {&truncated, &notDds, &unknownFourCC})
    {
        DdsImage image;
        EXPECT_FALSE(ReadDds(bytes->data(), bytes->size(), image));
    }
}

TEST(DdsImage, DxtBlocksDecode)
{
    // Colour endpoints red (0xF800) and blue (0x001F); indices pick 0, 1, 2, 3 along each row.
    const std::uint8_t colour[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // 0xE4 is 11 10 01 00 in binary and the lowest bits belong to the leftmost pixel, which gives
    // 0, 1, 2, 3. The first endpoint is the larger number, so the block has four colours, and
    // index 2 is two thirds red: 255 * 2 / 3 = 170.
    DdsImage::Level dxt1{4, 4, std::vector<std::uint8_t>(colour, colour + 8)};
    const std::vector<std::uint8_t> pixels = DecodeDxt(DdsImage::Format::DXT1, dxt1);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[4 + 2], 255) << "second pixel is the blue endpoint";
    EXPECT_EQ(pixels[8 + 0], 170) << "two thirds red";

    // DXT5: alpha endpoints 255 and 0, every alpha index 1 (the second endpoint).
    std::uint8_t block[16] = {255, 0};
    // Sixteen 3-bit indices fill 48 bits, stored lowest byte first in the six bytes after the two
    // alpha endpoints. The colour block takes the last eight bytes.
    std::uint64_t indices = 0;
    for (int i = 0; i < 16; ++i)
        indices |= std::uint64_t(1) << (3 * i);
    for (int i = 0; i < 6; ++i)
        block[2 + i] = std::uint8_t(indices >> (8 * i));
    std::memcpy(block + 8, colour, 8);
    DdsImage::Level dxt5{4, 4, std::vector<std::uint8_t>(block, block + 16)};
    for (size_t i = 3; i < 64; i += 4)
        ASSERT_EQ(DecodeDxt(DdsImage::Format::DXT5, dxt5)[i], 0);
}

TEST(DdsImage, ShippedTexturesRead)
{
    for (const char* name : {"DefaultTex.dds", "test.dds"})
    {
        const std::vector<std::uint8_t> bytes = ReadAll(std::string(OSTREL_GAME_DIR) + "/Assets/Textures/" + name);
        DdsImage image;
        ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), image)) << name;
        EXPECT_EQ(image.Width(), 64);
        // Halving from 64 down to 1 gives 64, 32, 16, 8, 4, 2 and 1.
        EXPECT_EQ(image.levels.size(), 7u) << name << " has a full chain";
    }
}

TEST(DdsImage, UncompressedFilesAreWrittenBlueFirstWithTheirMasks)
{
    // A8R8G8B8, the layout image tools read without swapping red and blue.
    TestGameFolder folder;
    DdsImage red;
    red.format = DdsImage::Format::RGBA8;
    red.levels.push_back({1, 1, {255, 16, 0, 200}});
    ASSERT_TRUE(WriteDds(folder.Path("red.dds"), red));
    const std::vector<std::uint8_t> bytes = ReadAll(folder.Path("red.dds"));
    // 128 bytes of header and one 4-byte pixel.
    ASSERT_EQ(bytes.size(), 132u);
    unsigned masks[4];
    std::memcpy(masks, bytes.data() + 92, sizeof masks);
    EXPECT_EQ(masks[0], 0x00ff0000u);   // red
    EXPECT_EQ(masks[1], 0x0000ff00u);
    EXPECT_EQ(masks[2], 0x000000ffu);   // blue
    EXPECT_EQ(masks[3], 0xff000000u);
    // RGBA 255, 16, 0, 200 is stored as blue 0, green 16, red 255, alpha 200. Reading it back must
    // undo the swap.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 128, bytes.end()), (std::vector<std::uint8_t>{0, 16, 255, 200}));
    DdsImage read;
    ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.levels[0].data, red.levels[0].data);
}
