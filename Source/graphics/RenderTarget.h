#pragma once

/// Helpers shared by the four off-screen targets of a frame. Main thread with the GL context current.
namespace RenderTarget
{
/// An empty level-0 texture with linear filters and edge clamping, as every target texture is.
unsigned CreateTexture(int width, int height, int internalFormat, unsigned format, unsigned type);
/// Checks the bound framebuffer; when incomplete, shows the target's message and ends the program.
/// Returns the status otherwise (GL_FRAMEBUFFER_COMPLETE) and binds framebuffer 0.
unsigned CheckComplete(const char* text, const char* captionFormat);
/// Generates a framebuffer with one colour texture on attachment 0 (the glow, render and HUD targets).
void CreateColourTarget(int width, int height, unsigned& framebuffer, unsigned& texture, const char* text,
                        const char* captionFormat);
/// Deletes a framebuffer and textures that are not 0.
void Delete(unsigned framebuffer, const unsigned* textures, int count);
}
