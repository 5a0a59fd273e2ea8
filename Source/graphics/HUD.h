#pragma once

/// The off-screen target of the screen-space elements: one RGBA colour texture, no depth.
/// Main thread; its destructor deletes the GL objects.
class HUD
{
public:
    /// Makes a target of the size; an incomplete framebuffer ends the program.
    static HUD* Init(int width, int height);
    ~HUD();

    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned texture = 0;
};
