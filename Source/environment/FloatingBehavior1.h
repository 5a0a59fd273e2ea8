#pragma once

#include "objects/PooledBehavior.h"

/// The FloatingBehavior1 behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FloatingBehavior1 : public PooledBehavior<FloatingBehavior1>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior1";
    FloatingBehavior1();
};
