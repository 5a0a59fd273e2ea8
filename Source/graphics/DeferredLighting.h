#pragma once

/// The G-buffer: depth plus diffuse, position, normal, specular and emissive colour attachments.
/// Main thread; its destructor deletes the GL objects.
class DeferredLighting
{
public:
    /// Makes a G-buffer of the size; an incomplete framebuffer ends the program.
    static DeferredLighting* Init(int width, int height);
    ~DeferredLighting();

    /// Creates the five attachment textures at the record's size.
    void CreateTextures();
    /// Binds diffuse, position, normal and specular to units 5 to 8 and points the program's samplers there.
    void BindTextures(unsigned program) const;

    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
    unsigned depthBuffer = 0;
    unsigned diffuse = 0;
    unsigned position = 0;
    unsigned normal = 0;
    unsigned specular = 0;
    unsigned emissive = 0;
};
