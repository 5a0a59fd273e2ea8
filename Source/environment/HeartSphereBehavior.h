#pragma once

#include "objects/PooledBehavior.h"

/// The HeartSphereBehavior behaviour of the environment and set pieces: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class HeartSphereBehavior : public PooledBehavior<HeartSphereBehavior>
{
public:
    static constexpr const char* TypeName = "HeartSphereBehavior";
    HeartSphereBehavior();

    /// The closing sequence, started by the wardrobe; for now it only marks the ending's beam shots as running.
    void StartEnding() { shooting = true; }
    bool shooting = false;
};
