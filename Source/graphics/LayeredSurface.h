#pragma once

#include "graphics/PhongColours.h"
#include "graphics/SurfaceMaps.h"
#include "graphics/WeightedLayers.h"

/// A lit surface with colour layers: the Phong colours, the three surface maps and two weighted layers, which the
/// column and the layered scenery share.
class LayeredSurface : public PhongColours, public SurfaceMaps, public WeightedLayers
{
protected:
    /// Binds the maps to units 1 to 3 and the layers to 4 and 5, at the locations of C's uniform names.
    template <class C>
    void BindMapsAndLayers(const int* locations) const
    {
        BindMaps(locations[C::SpecTextureData], locations[C::SpecColTextureData], locations[C::NormTextureData]);
        BindLayers(4, locations[C::Texture2Data], locations[C::Texture3Data]);
    }
};
