#pragma once

#include "objects/PooledBehavior.h"

/// The WardroveDoorBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class WardroveDoorBehavior : public PooledBehavior<WardroveDoorBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveDoorBehavior";
    WardroveDoorBehavior();
};
