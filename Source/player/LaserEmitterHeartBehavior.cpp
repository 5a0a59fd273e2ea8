/*
 * Drives a LaserBeamTracer, hiding the old beam before it tests the switch, so an emitter turned
 * off shows no beam from its next Update.
 */
#include "player/LaserEmitterHeartBehavior.h"

void LaserEmitterHeartBehavior::Init()
{
    Behavior::Init();
    beam.Setup(owner, LaserDirections::AxesOnly);
}

void LaserEmitterHeartBehavior::Update(float dt)
{
    beam.HideBeams();
    if (!on)
        return;
    if (!beam.loopsStarted)
    {
        beam.StartOpacityLoop();
        beam.StartWidthLoop();
        beam.loopsStarted = true;
    }
    beam.TraceFromEmitter();
    beam.SpinHead(dt);
}
