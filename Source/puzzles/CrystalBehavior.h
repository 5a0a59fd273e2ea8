#pragma once

#include "objects/PooledBehavior.h"

/// The CrystalBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class CrystalBehavior : public PooledBehavior<CrystalBehavior>
{
public:
    static constexpr const char* TypeName = "CrystalBehavior";
    CrystalBehavior();
};
