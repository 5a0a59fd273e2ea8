#pragma once

#include "objects/PooledBehavior.h"
#include "player/LaserBeamTracer.h"

/// The standard laser emitter: on from its Init (the wardrobe laser switches it off and on), it traces its
/// beam every frame along one of ten directions fixed by its rotation. Its level element is empty.
class LaserEmitterStaticBehavior : public PooledBehavior<LaserEmitterStaticBehavior>
{
public:
    static constexpr const char* TypeName = "LaserEmitterStaticBehavior";

    /// Joins the game logic, finds its parts, fixes the direction and switches on.
    void Init() override;
    /// Starts the loops once, hides last frame's beam, traces this frame's and spins the head.
    void Update(float dt) override;

    bool on = false;
    LaserBeamTracer beam;
};
