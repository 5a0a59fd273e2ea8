#pragma once

#include "objects/PooledBehavior.h"

/// The FloatingBehavior2 behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FloatingBehavior2 : public PooledBehavior<FloatingBehavior2>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior2";
    FloatingBehavior2();
};
