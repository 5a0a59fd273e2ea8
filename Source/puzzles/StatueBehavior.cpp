/*
 * Switches a statue's particles when the beam contact changes between two frames.
 */
#include "puzzles/StatueBehavior.h"

#include "objects/GameObject.h"
#include "particles/ParticleSystem.h"

void StatueBehavior::Init()
{
    Behavior::Init();
    particleSystem = dynamic_cast<ParticleSystem*>(owner->has("ParticleSystem"));
    hitThisFrame = hitLastFrame = false;
}

void StatueBehavior::Update(float)
{
    // The call toggles, so running it without a change would flip the emission during a steady
    // beam.
    if (hitThisFrame != hitLastFrame && particleSystem)
        ParticleSystem::ToggleEmission(*particleSystem);
    hitLastFrame = hitThisFrame;
    hitThisFrame = false;
}
