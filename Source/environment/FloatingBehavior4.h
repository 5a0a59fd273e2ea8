#pragma once

#include "objects/PooledBehavior.h"

/// The FloatingBehavior4 behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FloatingBehavior4 : public PooledBehavior<FloatingBehavior4>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior4";
    FloatingBehavior4();
};
