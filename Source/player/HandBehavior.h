#pragma once

#include "objects/PooledBehavior.h"

/// The HandBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class HandBehavior : public PooledBehavior<HandBehavior>
{
public:
    static constexpr const char* TypeName = "HandBehavior";
    HandBehavior();
};
