#pragma once

#include "objects/Behavior.h"
#include "objects/PooledComponent.h"

/// The shared base of the game behaviours: a pooled component on top of Behavior. A behaviour that
/// declares its fields gets its file reading and writing from them.
template <class T>
using PooledBehavior = PooledComponent<T, Behavior>;
