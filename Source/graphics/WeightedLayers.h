#pragma once

#include "graphics/ColourLayers.h"

/// Colour layers blended in by the weights alphaText2 and alphaText3 ("AlphaText2", "AlphaText3"), which
/// gameplay and tweens animate.
class WeightedLayers : public ColourLayers
{
public:
    float alphaText2 = 1.0f;
    float alphaText3 = 1.0f;

protected:
    /// Uploads the two weights.
    void UploadWeights(int secondLocation, int thirdLocation) const;
};
