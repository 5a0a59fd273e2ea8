#pragma once

#include "graphics/RenderableBase.h"
#include "graphics/TextureSlot.h"

/// The specular, specular-colour and normal maps of a lit surface ("SpecularTex", "SpecularColTex" and
/// "NormalMap" in the files), bound to texture units 1, 2 and 3.
class SurfaceMaps
{
public:
    /// Declares "SpecularTex", "SpecularColTex" and "NormalMap" (editor keys "spectexture", "scolortexture"
    /// and "normmap") for the renderable C.
    template <class C>
    static void DeclareSurfaceMaps(FieldTable& fields)
    {
        RenderableBase::DeclareSlot<C>(fields, "SpecularTex", "spectexture", &C::specularMap);
        RenderableBase::DeclareSlot<C>(fields, "SpecularColTex", "scolortexture", &C::specularColourMap);
        RenderableBase::DeclareSlot<C>(fields, "NormalMap", "normmap", &C::normalMap);
    }
    TextureSlot& SpecularMap() { return specularMap; }
    TextureSlot& SpecularColourMap() { return specularColourMap; }
    TextureSlot& NormalMap() { return normalMap; }

protected:
    /// Binds the three maps to units 1, 2, 3 and points the samplers at them.
    void BindMaps(int specularLocation, int specularColourLocation, int normalLocation) const;

    TextureSlot specularMap;
    TextureSlot specularColourMap;
    TextureSlot normalMap;
};
