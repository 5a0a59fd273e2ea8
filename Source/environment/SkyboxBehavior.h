#pragma once

#include "objects/PooledBehavior.h"

/// The SkyboxBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class SkyboxBehavior : public PooledBehavior<SkyboxBehavior>
{
public:
    static constexpr const char* TypeName = "SkyboxBehavior";
    SkyboxBehavior();
};
