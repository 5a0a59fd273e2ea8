#pragma once

#include "objects/PooledBehavior.h"

/// The IntroBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class IntroBehavior : public PooledBehavior<IntroBehavior>
{
public:
    static constexpr const char* TypeName = "IntroBehavior";
    IntroBehavior();
};
