#pragma once

#include "objects/PooledBehavior.h"

/// The FloatingObjectBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FloatingObjectBehavior : public PooledBehavior<FloatingObjectBehavior>
{
public:
    static constexpr const char* TypeName = "FloatingObjectBehavior";
    FloatingObjectBehavior();
};
