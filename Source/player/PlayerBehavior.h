#pragma once

#include "objects/PooledBehavior.h"

/// The PlayerBehavior behaviour of the player, hand and lasers: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class PlayerBehavior : public PooledBehavior<PlayerBehavior>
{
public:
    static constexpr const char* TypeName = "PlayerBehavior";
    PlayerBehavior();
};
