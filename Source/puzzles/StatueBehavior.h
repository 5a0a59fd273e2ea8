#pragma once

#include "objects/PooledBehavior.h"

/// The StatueBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class StatueBehavior : public PooledBehavior<StatueBehavior>
{
public:
    static constexpr const char* TypeName = "StatueBehavior";
    StatueBehavior();
};
