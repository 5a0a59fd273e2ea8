#pragma once

#include "objects/PooledBehavior.h"

/// The MultiTextureLoopBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class MultiTextureLoopBehavior : public PooledBehavior<MultiTextureLoopBehavior>
{
public:
    static constexpr const char* TypeName = "MultiTextureLoopBehavior";
    MultiTextureLoopBehavior();
};
