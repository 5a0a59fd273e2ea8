#pragma once

#include "objects/PooledBehavior.h"

/// The LaserEmitterHeartBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LaserEmitterHeartBehavior : public PooledBehavior<LaserEmitterHeartBehavior>
{
public:
    static constexpr const char* TypeName = "LaserEmitterHeartBehavior";
    LaserEmitterHeartBehavior();
};
