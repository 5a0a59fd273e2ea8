#pragma once

#include "flow/Shot.h"

#include <vector>

/// A camera scene: its shots, played one after the other.
struct CameraScene
{
    std::vector<Shot> Shots;
};
