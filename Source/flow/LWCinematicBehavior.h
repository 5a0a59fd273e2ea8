#pragma once

#include "objects/PooledBehavior.h"

/// The LWCinematicBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LWCinematicBehavior : public PooledBehavior<LWCinematicBehavior>
{
public:
    static constexpr const char* TypeName = "LWCinematicBehavior";
    LWCinematicBehavior();
};
