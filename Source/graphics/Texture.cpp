#include "graphics/Texture.h"

#include "platform/Paths.h"

#include <GL/glew.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fstream>
#include <iterator>

Texture::Texture(const std::string& fileName) : Asset(ASSET_TEXTURE, fileName)
{
    std::ifstream in(NativePath(".\\Assets\\Textures\\" + fileName), std::ios::binary);
    if (in)
    {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        read = true;
    }
}

Texture::~Texture()
{
    if (glName)
        glDeleteTextures(1, &glName);
}

void Texture::Upload()
{
    if (uploaded)
        return;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = bytes.empty() ? nullptr
        : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    if (pixels)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    stbi_image_free(pixels);
    uploaded = true;
}
