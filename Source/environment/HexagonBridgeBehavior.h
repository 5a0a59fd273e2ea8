#pragma once

#include "objects/PooledBehavior.h"

/// The HexagonBridgeBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class HexagonBridgeBehavior : public PooledBehavior<HexagonBridgeBehavior>
{
public:
    static constexpr const char* TypeName = "HexagonBridgeBehavior";
    HexagonBridgeBehavior();
};
