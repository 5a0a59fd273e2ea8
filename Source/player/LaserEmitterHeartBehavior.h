#pragma once

#include "objects/PooledBehavior.h"
#include "player/LaserBeamTracer.h"

/// The emitter of the closing heart sequence: off until the heart sphere switches it on, it then traces
/// its beam along one of the six axes; its loops start on its first frame of being on.
class LaserEmitterHeartBehavior : public PooledBehavior<LaserEmitterHeartBehavior>
{
public:
    static constexpr const char* TypeName = "LaserEmitterHeartBehavior";

    /// Joins the game logic, finds its parts and fixes the direction; stays as it is (off).
    void Init() override;
    /// Hides last frame's beam; while on, starts the loops once, traces and spins the head.
    void Update(float dt) override;

    LaserBeamTracer beam;
    bool on = false;
};
