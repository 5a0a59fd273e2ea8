#pragma once

#include "objects/PooledBehavior.h"

/// The TriggerBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class TriggerBehavior : public PooledBehavior<TriggerBehavior>
{
public:
    static constexpr const char* TypeName = "TriggerBehavior";
    TriggerBehavior();
};
