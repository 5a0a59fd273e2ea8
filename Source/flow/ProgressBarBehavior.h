#pragma once

#include "objects/PooledBehavior.h"

/// The ProgressBarBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class ProgressBarBehavior : public PooledBehavior<ProgressBarBehavior>
{
public:
    static constexpr const char* TypeName = "ProgressBarBehavior";
    ProgressBarBehavior();
};
