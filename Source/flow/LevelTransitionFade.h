#pragma once

#include "objects/PooledBehavior.h"

/// The LevelTransitionFade behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LevelTransitionFade : public PooledBehavior<LevelTransitionFade>
{
public:
    static constexpr const char* TypeName = "LevelTransitionFade";
    LevelTransitionFade();
};
