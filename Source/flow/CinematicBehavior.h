#pragma once

#include "objects/PooledBehavior.h"

/// The CinematicBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class CinematicBehavior : public PooledBehavior<CinematicBehavior>
{
public:
    static constexpr const char* TypeName = "CinematicBehavior";
    CinematicBehavior();
};
