#pragma once

#include "objects/PooledBehavior.h"

/// The LevelTransitionPointBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LevelTransitionPointBehavior : public PooledBehavior<LevelTransitionPointBehavior>
{
public:
    static constexpr const char* TypeName = "LevelTransitionPointBehavior";
    LevelTransitionPointBehavior();
};
