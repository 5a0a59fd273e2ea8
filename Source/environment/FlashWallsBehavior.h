#pragma once

#include "objects/PooledBehavior.h"

/// The FlashWallsBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class FlashWallsBehavior : public PooledBehavior<FlashWallsBehavior>
{
public:
    static constexpr const char* TypeName = "FlashWallsBehavior";
    FlashWallsBehavior();
};
