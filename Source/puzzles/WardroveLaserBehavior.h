#pragma once

#include "objects/PooledBehavior.h"

/// The WardroveLaserBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class WardroveLaserBehavior : public PooledBehavior<WardroveLaserBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveLaserBehavior";
    WardroveLaserBehavior();
};
