#pragma once

#include <string>

class Texture;

/// One named texture a renderable holds by counted reference: requested by name, swapped for the
/// real texture once uploaded, and bound to a fixed unit. An unset or not yet uploaded slot binds
/// the default texture.
class TextureSlot
{
public:
    explicit TextureSlot(const std::string& defaultName = "test.dds") : name(defaultName) {}

    /// Stores the name and requests the texture (the default answers until it is uploaded).
    void Request(const std::string& newName);
    /// Gives back the reference held under the current name.
    void Release();
    /// Gives back the current reference and takes the named one, even when the name is the same.
    void Replace(const std::string& newName);
    /// Takes the real texture once it is uploaded.
    void Update();
    /// Binds to the unit and points the sampler location at it.
    void Bind(int unit, int samplerLocation) const;
    /// The GL name that Bind uses: the texture's, or the default texture's.
    unsigned int GLName() const { return GLNameOf(texture); }
    /// The texture's GL name once uploaded, else the default texture's (0 without a resources manager).
    static unsigned int GLNameOf(const Texture* texture);

    const std::string& GetName() const { return name; }
    Texture* GetTexture() const { return texture; }
    /// Sets the texture directly (tests, generated textures); the slot takes no reference.
    void SetTexture(Texture* t) { texture = t; }

private:
    std::string name;
    Texture* texture = nullptr;
    bool requested = false;
};
