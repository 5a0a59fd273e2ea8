#pragma once

#include "objects/PooledBehavior.h"

/// The MainMenuBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class MainMenuBehavior : public PooledBehavior<MainMenuBehavior>
{
public:
    static constexpr const char* TypeName = "MainMenuBehavior";
    MainMenuBehavior();
};
