#pragma once

/// The off-screen target of the emissive layer copied for the glow: one RGBA colour texture, no depth.
/// Main thread; its destructor deletes the GL objects.
class Glow
{
public:
    /// Makes a target of the size; an incomplete framebuffer ends the program.
    static Glow* Init(int width, int height);
    ~Glow();
    /// Creates the one colour texture at the record's size.
    void CreateTexture();

    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned texture = 0;
};
