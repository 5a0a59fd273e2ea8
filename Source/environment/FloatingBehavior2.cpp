/*
 * Moves the object in x and y on differences of two waves and rebuilds its rotation from the
 * phase, leaving z alone.
 */
#include "environment/FloatingBehavior2.h"

#include "environment/FloatingStart.h"

#include <cmath>

void FloatingBehavior2::Init()
{
    Behavior::Init();
    RememberFloatingStart(owner, transform, start, t);
}

void FloatingBehavior2::Update(float dt)
{
    t += dt;
    if (!transform)
        return;
    // At phase 0 this gives start.x - 0.15.
    transform->position.x = start.x + 0.3f * (0.5f * std::cos(t) - std::cos(0.03f * t));
    transform->position.y = start.y + 1.5f * (0.4f * std::sin(t) - std::sin(0.3f * t));
    transform->rotation = FloatingTurn({-1.0f, 0.0f, 0.01f * t, 0.0f});
}
