#pragma once

#include "objects/PooledBehavior.h"

/// The WindBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class WindBehavior : public PooledBehavior<WindBehavior>
{
public:
    static constexpr const char* TypeName = "WindBehavior";
    WindBehavior();
};
