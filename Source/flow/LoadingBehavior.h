#pragma once

#include "objects/Behavior.h"

#include <atomic>

/// The loading screen on the object "Loading_Blue": 1 while the level's assets are on their way, else 0.
class LoadingBehavior : public Behavior
{
public:
    std::atomic<int> loading{1};
};
