#pragma once

#include "objects/PooledBehavior.h"

/// The GameEndBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class GameEndBehavior : public PooledBehavior<GameEndBehavior>
{
public:
    static constexpr const char* TypeName = "GameEndBehavior";
    GameEndBehavior();
};
