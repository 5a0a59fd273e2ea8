#include "player/LaserEmitterStaticBehavior.h"

void LaserEmitterStaticBehavior::Init()
{
    Behavior::Init();
    beam.Setup(owner, LaserDirections::AxesAndDiagonals);
    on = true;
}

void LaserEmitterStaticBehavior::Update(float dt)
{
    // The loops run also while the emitter is held off, so it pulses when switched on later.
    if (!beam.loopsStarted)
    {
        beam.StartOpacityLoop();
        beam.StartWidthLoop();
        beam.loopsStarted = true;
    }
    beam.HideBeams();
    if (!on)
        return;
    beam.TraceFromEmitter();
    beam.SpinHead(dt);
}
