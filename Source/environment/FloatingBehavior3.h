#pragma once

#include "objects/PooledBehavior.h"

/// The FloatingBehavior3 behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FloatingBehavior3 : public PooledBehavior<FloatingBehavior3>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior3";
    FloatingBehavior3();
};
