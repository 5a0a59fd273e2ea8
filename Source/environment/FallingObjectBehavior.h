#pragma once

#include "objects/PooledBehavior.h"

/// The FallingObjectBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FallingObjectBehavior : public PooledBehavior<FallingObjectBehavior>
{
public:
    static constexpr const char* TypeName = "FallingObjectBehavior";
    FallingObjectBehavior();
};
