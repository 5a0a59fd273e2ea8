#pragma once

#include "objects/PooledBehavior.h"

/// The SlidingColumnBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class SlidingColumnBehavior : public PooledBehavior<SlidingColumnBehavior>
{
public:
    static constexpr const char* TypeName = "SlidingColumnBehavior";
    SlidingColumnBehavior();
};
