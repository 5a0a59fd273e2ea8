/*
 * Binds the second and third textures to two consecutive texture units.
 */
#include "graphics/ColourLayers.h"

void ColourLayers::BindLayers(int firstUnit, int secondLocation, int thirdLocation) const
{
    secondTexture.Bind(firstUnit, secondLocation);
    thirdTexture.Bind(firstUnit + 1, thirdLocation);
}
