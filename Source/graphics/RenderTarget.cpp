/*
 * Creates, checks and deletes framebuffers and their textures for the off-screen targets.
 * CreateColourTarget generates the names, attaches an empty texture and finishes with
 * CheckComplete, which either leaves framebuffer 0 bound or exits the program, so callers need no
 * error path.
 */
#include "graphics/RenderTarget.h"

#include "platform/MessageBox.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>

unsigned RenderTarget::CreateTexture(int width, int height, int internalFormat, unsigned format, unsigned type)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete, so a filter without mipmaps is needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

unsigned RenderTarget::CheckComplete(const char* text, const char* captionFormat)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return status;
    }
    char caption[128];
    // The status is the only argument, so captionFormat must hold a single conversion for an
    // unsigned value, such as 0x%x. A caption beyond 127 characters is cut.
    std::snprintf(caption, sizeof caption, captionFormat, status);
    ShowMessageBox(caption, text);
    std::exit(1);
}

void RenderTarget::CreateColourTarget(int width, int height, unsigned& framebuffer, unsigned& texture,
                                      const char* text, const char* captionFormat)
{
    glGenFramebuffers(1, &framebuffer);
    texture = CreateTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &attachment);
    CheckComplete(text, captionFormat);
}

void RenderTarget::Delete(unsigned framebuffer, const unsigned* textures, int count)
{
    for (int i = 0; i < count; ++i)
        if (textures[i] != 0)
            glDeleteTextures(1, &textures[i]);
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
}
