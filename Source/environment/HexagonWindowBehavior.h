#pragma once

#include "objects/PooledBehavior.h"

/// The HexagonWindowBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class HexagonWindowBehavior : public PooledBehavior<HexagonWindowBehavior>
{
public:
    static constexpr const char* TypeName = "HexagonWindowBehavior";
    HexagonWindowBehavior();
};
