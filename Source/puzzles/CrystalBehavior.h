#pragma once

#include "objects/PooledBehavior.h"

class Light;
class RenderableSpecNormMultiTex;
class Tween;

/// A crystal ("Crystal") that reflects lasers: its child light and glow flash when a beam first touches
/// it, breathe while the beam stays and dim when it leaves. Its level element is empty.
class CrystalBehavior : public PooledBehavior<CrystalBehavior>
{
public:
    static constexpr const char* TypeName = "CrystalBehavior";

    /// Joins the game logic, finds the glow and the first child's light, clears the flags.
    void Init() override;
    /// Lights up on the first frame of a hit, dims on the first frame without one, consumes the flag.
    void Update(float dt) override;

    void LightUp();
    void LightDown();
    /// The lit loop between the flash values and the lit values, while the beam stays.
    void SettleLit();

    Tween* lightUpTween = nullptr;
    Tween* lightDownTween = nullptr;
    Tween* litLoopTween = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    Light* light = nullptr;
    /// Set by the laser trace in every frame a beam touches the crystal.
    bool hitThisFrame = false;
    bool hitLastFrame = false;

private:
    /// One tween over the seven light and glow channels, to the values b..h.
    Tween* StartLightTween(const float (&values)[7], int loopType, float duration, void (*onComplete)(GameObject*));
};
