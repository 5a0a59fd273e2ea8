#pragma once

#include "objects/PooledBehavior.h"

/// The PuzzleColumnsBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class PuzzleColumnsBehavior : public PooledBehavior<PuzzleColumnsBehavior>
{
public:
    static constexpr const char* TypeName = "PuzzleColumnsBehavior";
    PuzzleColumnsBehavior();
};
