#pragma once

#include "objects/PooledBehavior.h"

/// The LampPathBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class LampPathBehavior : public PooledBehavior<LampPathBehavior>
{
public:
    static constexpr const char* TypeName = "LampPathBehavior";
    LampPathBehavior();
};
