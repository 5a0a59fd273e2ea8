#pragma once

#include "objects/PooledBehavior.h"

/// The LWCinematicObjectBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LWCinematicObjectBehavior : public PooledBehavior<LWCinematicObjectBehavior>
{
public:
    static constexpr const char* TypeName = "LWCinematicObjectBehavior";
    LWCinematicObjectBehavior();
};
