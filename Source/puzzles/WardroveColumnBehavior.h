#pragma once

#include "objects/PooledBehavior.h"

/// The WardroveColumnBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class WardroveColumnBehavior : public PooledBehavior<WardroveColumnBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveColumnBehavior";
    WardroveColumnBehavior();
};
