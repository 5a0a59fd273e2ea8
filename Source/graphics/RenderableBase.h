#pragma once

#include "objects/Component.h"

/// Placeholder of the base of every drawn component.
class RenderableBase : public Component
{
};
