/*
 * Creates the HUD's framebuffer and colour texture through RenderTarget and deletes them in the
 * destructor; the caller owns the object that Init returns.
 */
#include "graphics/HUD.h"

#include "graphics/RenderTarget.h"

#include <GL/glew.h>

HUD* HUD::Init(int width, int height)
{
    auto* target = new HUD();
    target->width = width;
    target->height = height;
    RenderTarget::CreateColourTarget(width, height, target->framebuffer, target->texture,
                                     "HUD failed to initialize", "HUD::Init: FrameBuffer incomplete: 0x%x\n");
    return target;
}

HUD::~HUD()
{
    RenderTarget::Delete(framebuffer, &texture, 1);
}
