#pragma once

#include "objects/PooledBehavior.h"

/// The CircularDoorBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class CircularDoorBehavior : public PooledBehavior<CircularDoorBehavior>
{
public:
    static constexpr const char* TypeName = "CircularDoorBehavior";
    CircularDoorBehavior();
};
