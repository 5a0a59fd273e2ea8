#pragma once

#include "graphics/ColourLayers.h"
#include "graphics/PooledRenderable.h"

/// The renderables that draw their base texture with two colour layers on texture units 0 to 2: their Init,
/// Terminate and Update, and the binding of the three textures.
template <class T>
class MultiTexRenderable : public PooledRenderable<T>, public ColourLayers
{
public:
    void Init() override { this->CommonInit(false); }
    void Terminate() override { this->TerminateWith({&secondTexture, &thirdTexture}); }
    void Update(float) override { this->UpdateWith({&secondTexture, &thirdTexture}); }

protected:
    /// The base texture on unit 0, the layers on 1 and 2.
    void BindTextures(int baseLocation, int secondLocation, int thirdLocation) const
    {
        this->BindBaseTexture(baseLocation);
        BindLayers(1, secondLocation, thirdLocation);
    }
};
