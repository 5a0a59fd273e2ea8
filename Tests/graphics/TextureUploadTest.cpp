/*
 * Loads small pictures as textures and reads them back from GL to compare pixels, level counts and
 * filters. Loading has two stages: constructing a Texture reads the file, and Upload makes the GL
 * texture from it. A missing file therefore shows in IsRead, while a PNG that cannot be decoded
 * shows after Upload, together with a message. The GL queries work on the bound texture, so a test
 * binds GetGLName before it asks for levels or parameters.
 */
#include "GLTestContext.h"
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "graphics/DdsImage.h"
#include "graphics/Texture.h"

// The writer makes test pictures only; its own code is not held to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <iterator>

namespace
{
class TextureUpload : public GLTest
{
protected:
    // Reads one level of the bound texture as RGBA bytes, in the row order in which it was
    // uploaded. GL converts on the way out, so a DXT level comes back decoded.
    std::vector<std::uint8_t> LevelPixels(int level)
    {
        const int width = LevelParameter(level, GL_TEXTURE_WIDTH), height = LevelParameter(level, GL_TEXTURE_HEIGHT);
        std::vector<std::uint8_t> pixels(size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pictures go under its Assets/Textures, where Texture finds them by bare file name.
    TestGameFolder folder;
    MessageRecorder messages;
};

// Builds a chain that halves from size: Pattern(8, 3) gives 8, 4 and 2. Alpha is 255 and the other
// bytes are p * 13 + i * 50 wrapped to eight bits, so level 0 starts 0, 13, 26 and level 1 starts
// 50, 63, 76, and mixed-up levels show. The chain must not go past 1 by 1, where halving gives 0.
DdsImage Pattern(int size, int levels)
{
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    for (int i = 0, s = size; i < levels; ++i, s /= 2)
    {
        DdsImage::Level level{s, s, std::vector<std::uint8_t>(size_t(s) * s * 4)};
        for (size_t p = 0; p < level.data.size(); ++p)
            level.data[p] = std::uint8_t(p % 4 == 3 ? 255 : p * 13 + i * 50);
        image.levels.push_back(level);
    }
    return image;
}
}

TEST_F(TextureUpload, DdsRoundTripKeepsPixelsAndTheMipChain)
{
    const DdsImage image = Pattern(8, 3);
    ASSERT_TRUE(WriteDds(folder.Path("Assets/Textures/p.dds"), image));
    Texture texture("p.dds");
    ASSERT_TRUE(texture.IsRead());
    texture.Upload();
    ASSERT_TRUE(texture.IsUploaded());
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(LevelParameter(level, GL_TEXTURE_WIDTH), 8 >> level);
        EXPECT_EQ(LevelPixels(level), image.levels[size_t(level)].data) << "level " << level << ", rows not flipped";
    }
    // The chain stops at 2 by 2. GL's default maximum level is 1000, with which a mipmap filter
    // would need the 1 by 1 level as well and the texture would be incomplete.
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAX_LEVEL), 2) << "the short chain is complete";
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TextureUpload, Dxt5TextureMatchesOurDecoderOnEveryLevel)
{
    Texture texture("test.dds");
    texture.Upload();
    ASSERT_TRUE(texture.IsUploaded());
    EXPECT_EQ(texture.GetLevelCount(), 7);
    std::ifstream file(folder.Path("Assets/Textures/test.dds"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    DdsImage image;
    ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), image));
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    for (int level = 0; level < 7; ++level)
    {
        const std::vector<std::uint8_t> gpu = LevelPixels(level);
        const std::vector<std::uint8_t> cpu = DecodeDxt(image.format, image.levels[size_t(level)]);
        ASSERT_EQ(gpu.size(), cpu.size());
        // Decoders may round the interpolated DXT colours differently, hence the tolerance of 8
        // per byte.
        for (size_t i = 0; i < gpu.size(); ++i)
            ASSERT_NEAR(int(gpu[i]), int(cpu[i]), 8) << "level " << level << " byte " << i;
    }
}

TEST_F(TextureUpload, SingleLevelDdsFiltersLinearly)
{
    ASSERT_TRUE(WriteDds(folder.Path("Assets/Textures/one.dds"), Pattern(4, 1)));
    Texture texture("one.dds");
    texture.Upload();
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    // A single level leaves nothing to blend between, so the filter has no mipmap part.
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureUpload, PngIsDecodedAndGivenMipmaps)
{
    std::vector<std::uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint8_t(i);
    ASSERT_NE(stbi_write_png(folder.Path("Assets/Textures/p.png").c_str(), 16, 8, 3, rgb.data(), 16 * 3), 0);
    Texture texture("p.png");
    texture.Upload();
    ASSERT_TRUE(texture.IsUploaded());
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    // 16 by 8 is followed by widths 8, 4, 2 and 1, which makes five levels.
    EXPECT_EQ(texture.GetLevelCount(), 5);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    const std::vector<std::uint8_t> level0 = LevelPixels(0);
    EXPECT_EQ(level0[0], 0);
    // Byte 4 is the red of the second pixel, which was byte 3 of the RGB row.
    EXPECT_EQ(level0[4], 3) << "rgb rows become rgba, top row first";
    EXPECT_EQ(LevelParameter(1, GL_TEXTURE_WIDTH), 8);
}

TEST_F(TextureUpload, MissingFileIsQuietUndecodableFileIsReportedAtUpload)
{
    Texture missing("nothing.dds");
    EXPECT_FALSE(missing.IsRead());
    missing.Upload();
    EXPECT_FALSE(missing.IsUploaded());
    EXPECT_TRUE(messages.Messages().empty());

    folder.Write("Assets/Textures/junk.png", "this is not a picture");
    Texture junk("junk.png");
    EXPECT_TRUE(junk.IsRead());
    EXPECT_TRUE(messages.Messages().empty()) << "reading succeeds";
    junk.Upload();
    EXPECT_FALSE(junk.IsUploaded());
    ASSERT_EQ(messages.Count("Texture Load Error"), 1);
    EXPECT_EQ(messages.Messages()[0].text, "Could not load the texture: junk.png");
}

TEST_F(TextureUpload, SecondUploadReplacesTheFirstTexture)
{
    Texture texture("test.dds");
    texture.Upload();
    const unsigned first = texture.GetGLName();
    texture.Upload();
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_NE(texture.GetGLName(), 0u);
    // GL may hand out a deleted name again, so the old name can be tested just when the two
    // differ.
    if (texture.GetGLName() != first)
    {
        EXPECT_FALSE(glIsTexture(first)) << "the first texture is not leaked";
    }
}

TEST_F(TextureUpload, AnErrorLeftByAnEarlierCallDoesNotFailTheUpload)
{
    glUseProgram(0xFFFFFFu);   // no such program: GL_INVALID_VALUE stays pending
    Texture texture("test.dds");
    texture.Upload();
    // The pending error has to be cleared before Upload looks for errors of its own, or it would
    // be taken for a failed upload.
    EXPECT_TRUE(texture.IsUploaded());
    EXPECT_EQ(messages.Count("Texture Load Error"), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
