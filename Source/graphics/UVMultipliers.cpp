/*
 * Derives two texture-coordinate factors from an object's scale and sends them to the shader as
 * floats; a changed scale shows only after ComputeMultipliers runs again.
 */
#include "graphics/UVMultipliers.h"

#include "objects/Transform.h"

#include <GL/glew.h>

float UVMultipliers::UVMultiplier(float reference, float scaleX)
{
    // Scale 6 over reference 2 gives 3.
    return reference == 0.0f ? 1.0f : scaleX / reference;
}

void UVMultipliers::ComputeMultipliers(const Transform* transform, bool width, bool height)
{
    const float scaleX = transform ? transform->scale.x : 0.0f;
    // A multiplier that is not chosen keeps its earlier value.
    if (width)
        widthMultiplier = transform ? UVMultiplier(DefaultWidth, scaleX) : 1.0f;
    if (height)
        heightMultiplier = transform ? UVMultiplier(DefaultHeight, scaleX) : 1.0f;
}

void UVMultipliers::UploadMultipliers(int widthLocation, int heightLocation) const
{
    glUniform1f(widthLocation, widthMultiplier);
    glUniform1f(heightLocation, heightMultiplier);
}
