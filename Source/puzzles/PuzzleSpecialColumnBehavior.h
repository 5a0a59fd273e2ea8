#pragma once

#include "objects/PooledBehavior.h"

/// The PuzzleSpecialColumnBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class PuzzleSpecialColumnBehavior : public PooledBehavior<PuzzleSpecialColumnBehavior>
{
public:
    static constexpr const char* TypeName = "PuzzleSpecialColumnBehavior";
    PuzzleSpecialColumnBehavior();
};
