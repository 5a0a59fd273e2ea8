#pragma once

#include "graphics/RenderableBase.h"
#include "graphics/TextureSlot.h"

/// Two more colour textures ("Texture2" and "Texture3" in the files) that a renderable's shaders combine
/// with its base texture.
class ColourLayers
{
public:
    /// Declares "Texture2" and "Texture3" (editor keys "texture2" and "texture3") for the renderable C.
    template <class C>
    static void DeclareLayers(FieldTable& fields)
    {
        RenderableBase::DeclareSlot<C>(fields, "Texture2", "texture2", &C::secondTexture);
        RenderableBase::DeclareSlot<C>(fields, "Texture3", "texture3", &C::thirdTexture);
    }
    TextureSlot& SecondTexture() { return secondTexture; }
    TextureSlot& ThirdTexture() { return thirdTexture; }

protected:
    /// Binds the two textures to firstUnit and the unit after it, pointing the samplers at them.
    void BindLayers(int firstUnit, int secondLocation, int thirdLocation) const;

    TextureSlot secondTexture;
    TextureSlot thirdTexture;
};
