#pragma once

#include "objects/PooledBehavior.h"

/// The PauseMenuBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class PauseMenuBehavior : public PooledBehavior<PauseMenuBehavior>
{
public:
    static constexpr const char* TypeName = "PauseMenuBehavior";
    PauseMenuBehavior();
};
