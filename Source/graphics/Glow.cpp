/*
 * Makes and frees the glow's off-screen target: Init stores the size, then lets RenderTarget
 * create the framebuffer and texture; the caller owns the returned record, whose destructor hands
 * both names to RenderTarget::Delete.
 */
#include "graphics/Glow.h"

#include "graphics/RenderTarget.h"

#include <GL/glew.h>

Glow* Glow::Init(int width, int height)
{
    auto* target = new Glow();
    target->width = width;
    target->height = height;
    RenderTarget::CreateColourTarget(width, height, target->framebuffer, target->texture,
                                     "Glow failed to initialize", "Glow::Init: FrameBuffer incomplete: 0x%x\n");
    return target;
}

Glow::~Glow()
{
    RenderTarget::Delete(framebuffer, &texture, 1);
}

void Glow::CreateTexture()
{
    texture = RenderTarget::CreateTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
}
