#pragma once

#include "objects/PooledBehavior.h"

/// The ShrineParticlesBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class ShrineParticlesBehavior : public PooledBehavior<ShrineParticlesBehavior>
{
public:
    static constexpr const char* TypeName = "ShrineParticlesBehavior";
    ShrineParticlesBehavior();
};
