#pragma once

#include "objects/Behavior.h"

#include <atomic>

/// The death fade on the object "DieFade"; the main loop asks it whether a fade is under way before a restart.
class DieFade : public Behavior
{
public:
    /// True when no death fade is under way.
    bool IsReady() const { return ready; }

    // Cleared from the start of a fade-out, set again when the fade-in ends; read by the main loop.
    std::atomic<bool> ready{true};
};
