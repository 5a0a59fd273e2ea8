#pragma once

#include "objects/PooledBehavior.h"

/// The LaserEmitterStaticBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LaserEmitterStaticBehavior : public PooledBehavior<LaserEmitterStaticBehavior>
{
public:
    static constexpr const char* TypeName = "LaserEmitterStaticBehavior";
    LaserEmitterStaticBehavior();
};
