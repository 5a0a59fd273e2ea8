/*
 * Turns an image file into a GL texture in two steps: the constructor reads the bytes without
 * touching GL, and a later Upload builds the texture from them. Upload tells DDS data from other
 * images by content, not by file extension, and passes it to UploadDds or UploadImage, which fill
 * the texture that Upload has bound and set its size and level count. The bytes stay in memory
 * afterwards, so Upload can run again.
 */
#include "graphics/Texture.h"

#include "graphics/DdsImage.h"
#include "graphics/GLErrorCheck.h"
#include "platform/MessageBox.h"

#include <GL/glew.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>

Texture::Texture(const std::string& name) : Asset(TextureAsset, name)
{
    ReadFile(AssetFolder(TextureAsset) + name);
}

Texture::~Texture()
{
    ReleaseGpuObjects();
}

void Texture::ReleaseGpuObjects()
{
    if (glName != 0)
        glDeleteTextures(1, &glName);
    // With the name back at 0 a second call deletes nothing, so the destructor can follow an
    // earlier release.
    glName = 0;
    isUploaded = false;
}

void Texture::ReadFile(const std::string& path)
{
    isRead = false;
    // Opening at the end makes tellg return the file size; the read below therefore has to seek
    // back to 0 first.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return;
    const std::streamoff size = file.tellg();
    // An empty file or a failed tellg (-1) is reported as an error, unlike a file that does not
    // open.
    bool ok = size > 0;
    if (ok)
    {
        bytes.resize(size_t(size));
        file.seekg(0);
        ok = bool(file.read(reinterpret_cast<char*>(bytes.data()), size));
    }
    if (!ok)
    {
        bytes.clear();
        ReportFailure();
        return;
    }
    isRead = true;
}

void Texture::ReportFailure() const
{
    ShowMessageBox("Texture Load Error", "Could not load the texture: " + name);
}

void Texture::Upload()
{
    if (!isRead)
        return;
    // The old texture goes first, because glGenTextures overwrites its name and nothing could
    // delete it afterwards.
    ReleaseGpuObjects();
    GLErrorCheck check;   // an error left by an earlier draw is not this texture's fault
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    const bool ok = (IsDdsData(bytes.data(), bytes.size()) ? UploadDds() : UploadImage()) && check.Passed();
    if (!ok)
    {
        ReleaseGpuObjects();
        ReportFailure();
        return;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The upload above has set levelCount, so the filter is chosen after it; a mipmap filter needs
    // more than one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levelCount > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    isUploaded = true;
}

bool Texture::UploadDds()
{
    DdsImage image;
    if (!ReadDds(bytes.data(), bytes.size(), image))
        return false;
    // Stays 0 for a format other than DXT1, DXT3 and DXT5, and the levels then go to GL as plain
    // RGBA bytes.
    GLenum compressed = 0;
    if (image.format == DdsImage::Format::DXT1)
        compressed = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    else if (image.format == DdsImage::Format::DXT3)
        compressed = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    else if (image.format == DdsImage::Format::DXT5)
        compressed = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    // Without S3TC in the driver the blocks are decoded here instead.
    const bool direct = compressed != 0 && GLEW_EXT_texture_compression_s3tc;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < image.levels.size(); ++i)
    {
        const DdsImage::Level& level = image.levels[i];
        if (direct)
            glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), compressed, level.width, level.height, 0,
                                   GLsizei(level.data.size()), level.data.data());
        else if (compressed != 0)
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         DecodeDxt(image.format, level).data());
        else
            glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data.data());
    }
    // A chain that stops before 1x1 would otherwise sample as incomplete (black).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(image.levels.size()) - 1);
    width = image.Width();
    height = image.Height();
    levelCount = int(image.levels.size());
    return true;
}

bool Texture::UploadImage()
{
    int channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, which matches the GL_RGBA
    // upload below.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Counts the levels glGenerateMipmap makes by halving the longer side down to 1: 256x64 takes
    // 8 halvings, so 9 levels.
    levelCount = 1;
    for (int size = std::max(width, height); size > 1; size /= 2)
        ++levelCount;
    return true;
}
