#pragma once

#include "objects/PooledBehavior.h"

/// The FogInterpolateBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FogInterpolateBehavior : public PooledBehavior<FogInterpolateBehavior>
{
public:
    static constexpr const char* TypeName = "FogInterpolateBehavior";
    FogInterpolateBehavior();
};
