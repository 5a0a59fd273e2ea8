#pragma once

#include "objects/PooledBehavior.h"

/// The SpecialColumnBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class SpecialColumnBehavior : public PooledBehavior<SpecialColumnBehavior>
{
public:
    static constexpr const char* TypeName = "SpecialColumnBehavior";
    SpecialColumnBehavior();
};
