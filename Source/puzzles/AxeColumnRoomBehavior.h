#pragma once

#include "objects/PooledBehavior.h"

/// The AxeColumnRoomBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class AxeColumnRoomBehavior : public PooledBehavior<AxeColumnRoomBehavior>
{
public:
    static constexpr const char* TypeName = "AxeColumnRoomBehavior";
    AxeColumnRoomBehavior();
};
