#pragma once

#include "objects/Component.h"

/// Base of the game behaviours. Stand-in until its owner's version lands.
class Behavior : public Component
{
};
