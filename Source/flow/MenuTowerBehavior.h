#pragma once

#include "objects/PooledBehavior.h"

/// The MenuTowerBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class MenuTowerBehavior : public PooledBehavior<MenuTowerBehavior>
{
public:
    static constexpr const char* TypeName = "MenuTowerBehavior";
    MenuTowerBehavior();
};
