#pragma once

#include "objects/PooledBehavior.h"

/// The TelescopeBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class TelescopeBehavior : public PooledBehavior<TelescopeBehavior>
{
public:
    static constexpr const char* TypeName = "TelescopeBehavior";
    TelescopeBehavior();
};
