#pragma once

#include "objects/PooledBehavior.h"

/// The TowerOrbitBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class TowerOrbitBehavior : public PooledBehavior<TowerOrbitBehavior>
{
public:
    static constexpr const char* TypeName = "TowerOrbitBehavior";
    TowerOrbitBehavior();
};
