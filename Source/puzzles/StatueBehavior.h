#pragma once

#include "objects/PooledBehavior.h"

class ParticleSystem;

/// A statue ("Statue") that lasers pass through: its particles emit while a beam touches it. It writes its
/// own empty element, so a saved level keeps it.
class StatueBehavior : public PooledBehavior<StatueBehavior>
{
public:
    static constexpr const char* TypeName = "StatueBehavior";

    /// Joins the game logic, finds the particle system, clears the flags.
    void Init() override;
    /// Toggles the emission on the first frame of a hit and on the first frame without one.
    void Update(float dt) override;

    ParticleSystem* particleSystem = nullptr;
    /// Set by the laser trace in every frame a beam passes through the statue.
    bool hitThisFrame = false;
    bool hitLastFrame = false;
};
