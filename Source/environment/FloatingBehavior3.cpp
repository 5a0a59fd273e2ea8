/*
 * Drifts the object in x and y around its start and turns it by a quaternion rebuilt from the
 * phase.
 */
#include "environment/FloatingBehavior3.h"

#include "environment/FloatingStart.h"

#include <cmath>

void FloatingBehavior3::Init()
{
    Behavior::Init();
    RememberFloatingStart(owner, transform, start, t);
}

void FloatingBehavior3::Update(float dt)
{
    t += dt;
    if (!transform)
        return;
    // At phase 0 this gives start.x - 0.273.
    transform->position.x = start.x + 0.3f * (0.09f * std::cos(t) - std::cos(t * 0.4f * 0.03f));
    transform->position.y = start.y + 1.5f * (0.09f * std::sin(t) - std::sin(0.3f * t));
    transform->rotation = FloatingTurn({-1.0f, 0.0f, 0.01f * t, 0.0f});
}
