#pragma once

#include "objects/PooledBehavior.h"

/// The ShootBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class ShootBehavior : public PooledBehavior<ShootBehavior>
{
public:
    static constexpr const char* TypeName = "ShootBehavior";
    ShootBehavior();
};
