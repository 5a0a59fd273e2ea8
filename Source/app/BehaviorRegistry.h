#pragma once

#include <vector>

/// Registers one creator per game behaviour class with the Factory, each game folder its own;
/// a name that already has a creator keeps it.
void RegisterBehaviorCreators();

/// The 58 behaviour class names in registration order.
const std::vector<const char*>& RegisteredBehaviorNames();
