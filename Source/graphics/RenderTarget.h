#pragma once

/// The G-buffer: five colour textures and a depth buffer.
class DeferredLighting
{
public:
    ~DeferredLighting();
    /// Creates a complete G-buffer of that size; ends the program when incomplete.
    static DeferredLighting* Init(int width, int height);
    /// Binds diffuse, position, normal and specular on units 5..8 and sets their samplers.
    void BindTextures(unsigned int program);

    int width = 0, height = 0;
    unsigned int framebuffer = 0, depthBuffer = 0;
    unsigned int diffuse = 0, position = 0, normal = 0, specular = 0, emissive = 0;
};

/// A single RGBA colour target (glow).
class Glow
{
public:
    ~Glow();
    static Glow* Init(int width, int height);
    int width = 0, height = 0;
    unsigned int framebuffer = 0, texture = 0;
};

/// The lit scene target.
class Render
{
public:
    ~Render();
    static Render* Init(int width, int height);
    int width = 0, height = 0;
    unsigned int framebuffer = 0, texture = 0;
};

/// The HUD target.
class HUD
{
public:
    ~HUD();
    static HUD* Init(int width, int height);
    int width = 0, height = 0;
    unsigned int framebuffer = 0, texture = 0;
};
