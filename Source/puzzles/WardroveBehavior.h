#pragma once

#include "objects/PooledBehavior.h"

/// The WardroveBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class WardroveBehavior : public PooledBehavior<WardroveBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveBehavior";
    WardroveBehavior();
};
