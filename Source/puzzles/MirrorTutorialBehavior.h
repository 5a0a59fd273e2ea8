#pragma once

#include "objects/PooledBehavior.h"

/// The MirrorTutorialBehavior behaviour of the column puzzles and doors: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class MirrorTutorialBehavior : public PooledBehavior<MirrorTutorialBehavior>
{
public:
    static constexpr const char* TypeName = "MirrorTutorialBehavior";
    MirrorTutorialBehavior();
};
