#pragma once

#include "objects/PooledBehavior.h"

/// The CheckpointBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class CheckpointBehavior : public PooledBehavior<CheckpointBehavior>
{
public:
    static constexpr const char* TypeName = "CheckpointBehavior";
    CheckpointBehavior();
};
