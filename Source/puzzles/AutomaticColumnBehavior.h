#pragma once

#include "objects/PooledBehavior.h"

/// The AutomaticColumnBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class AutomaticColumnBehavior : public PooledBehavior<AutomaticColumnBehavior>
{
public:
    static constexpr const char* TypeName = "AutomaticColumnBehavior";
    AutomaticColumnBehavior();
};
