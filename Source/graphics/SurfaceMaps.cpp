/*
 * Gives each of the three surface maps its fixed texture unit and sampler location.
 */
#include "graphics/SurfaceMaps.h"

void SurfaceMaps::BindMaps(int specularLocation, int specularColourLocation, int normalLocation) const
{
    specularMap.Bind(1, specularLocation);
    specularColourMap.Bind(2, specularColourLocation);
    normalMap.Bind(3, normalLocation);
}
