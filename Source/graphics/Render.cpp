/*
 * Wraps one off-screen colour target built by RenderTarget, whose failure ends the program, so
 * Init does not return null. The caller owns the new object; deleting it frees the framebuffer and
 * texture.
 */
#include "graphics/Render.h"

#include "graphics/RenderTarget.h"

#include <GL/glew.h>

Render* Render::Init(int width, int height)
{
    auto* target = new Render();
    target->width = width;
    target->height = height;
    RenderTarget::CreateColourTarget(width, height, target->framebuffer, target->texture,
                                     "Render failed to initialize", "Render::Init: FrameBuffer incomplete: 0x%x\n");
    return target;
}

Render::~Render()
{
    RenderTarget::Delete(framebuffer, &texture, 1);
}

void Render::CreateTexture()
{
    texture = RenderTarget::CreateTexture(width, height, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
}
