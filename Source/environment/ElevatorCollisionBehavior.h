#pragma once

#include "objects/PooledBehavior.h"

/// The ElevatorCollisionBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class ElevatorCollisionBehavior : public PooledBehavior<ElevatorCollisionBehavior>
{
public:
    static constexpr const char* TypeName = "ElevatorCollisionBehavior";
    ElevatorCollisionBehavior();
};
