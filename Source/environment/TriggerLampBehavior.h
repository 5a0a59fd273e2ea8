#pragma once

#include "objects/PooledBehavior.h"

/// The TriggerLampBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class TriggerLampBehavior : public PooledBehavior<TriggerLampBehavior>
{
public:
    static constexpr const char* TypeName = "TriggerLampBehavior";
    TriggerLampBehavior();
};
