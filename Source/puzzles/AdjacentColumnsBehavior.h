#pragma once

#include "objects/PooledBehavior.h"

/// The AdjacentColumnsBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class AdjacentColumnsBehavior : public PooledBehavior<AdjacentColumnsBehavior>
{
public:
    static constexpr const char* TypeName = "AdjacentColumnsBehavior";
    AdjacentColumnsBehavior();
};
