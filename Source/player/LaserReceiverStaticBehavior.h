#pragma once

#include "objects/PooledBehavior.h"

/// The LaserReceiverStaticBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LaserReceiverStaticBehavior : public PooledBehavior<LaserReceiverStaticBehavior>
{
public:
    static constexpr const char* TypeName = "LaserReceiverStaticBehavior";
    LaserReceiverStaticBehavior();
};
