#pragma once

#include "objects/PooledBehavior.h"

/// The LaserDoorBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LaserDoorBehavior : public PooledBehavior<LaserDoorBehavior>
{
public:
    static constexpr const char* TypeName = "LaserDoorBehavior";
    LaserDoorBehavior();
};
