/*
 * Builds a framebuffer with five colour textures and a depth renderbuffer, then offers four of the
 * textures to a later lighting program. Init stores the size before creating the textures, because
 * CreateTextures reads it from the object, and attaches them before checking completeness. The
 * caller owns the object Init returns.
 */
#include "graphics/DeferredLighting.h"

#include "graphics/RenderTarget.h"

#include <GL/glew.h>

DeferredLighting* DeferredLighting::Init(int width, int height)
{
    auto* target = new DeferredLighting();
    target->width = width;
    target->height = height;
    glGenFramebuffers(1, &target->framebuffer);
    glGenRenderbuffers(1, &target->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    target->CreateTextures();

    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depthBuffer);
    // This order fixes which fragment output fills which texture: output 0 is diffuse and output 4
    // is emissive.
    const unsigned textures[] = {target->diffuse, target->position, target->normal, target->specular, target->emissive};
    GLenum attachments[5];
    for (int i = 0; i < 5; ++i)
    {
        attachments[i] = GL_COLOR_ATTACHMENT0 + i;
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachments[i], GL_TEXTURE_2D, textures[i], 0);
    }
    glDrawBuffers(5, attachments);
    RenderTarget::CheckComplete("GBuffer failed to initialize", "DeferredLighting::Init: FrameBuffer incomplete: 0x%x\n");
    return target;
}

DeferredLighting::~DeferredLighting()
{
    const unsigned textures[] = {diffuse, position, normal, specular, emissive};
    RenderTarget::Delete(framebuffer, textures, 5);
    // Depth is a renderbuffer rather than a texture, so it needs its own delete call.
    if (depthBuffer != 0)
        glDeleteRenderbuffers(1, &depthBuffer);
}

void DeferredLighting::CreateTextures()
{
    diffuse = RenderTarget::CreateTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    // Positions and normals need signed values, and positions go beyond 1, so both use half floats
    // instead of 8-bit channels.
    position = RenderTarget::CreateTexture(width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    normal = RenderTarget::CreateTexture(width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    specular = RenderTarget::CreateTexture(width, height, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE);
    emissive = RenderTarget::CreateTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
}

// The program must already be current, since glUniform1i sets uniforms of the current program.
// Normal, at index 2, goes to unit 7. Emissive isn't bound, and unit 8 is left active.
void DeferredLighting::BindTextures(unsigned program) const
{
    const unsigned textures[] = {diffuse, position, normal, specular};
    const char* samplers[] = {"diffuseTex", "posTex", "normalTex", "specularTex"};
    for (int i = 0; i < 4; ++i)
    {
        glActiveTexture(GL_TEXTURE5 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glUniform1i(glGetUniformLocation(program, samplers[i]), 5 + i);
    }
}
