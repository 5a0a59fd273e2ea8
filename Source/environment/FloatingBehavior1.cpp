/*
 * Moves only the object's height, on a sine around its start, one full bob in about 21 seconds.
 */
#include "environment/FloatingBehavior1.h"

#include "environment/FloatingStart.h"

#include <cmath>

void FloatingBehavior1::Init()
{
    Behavior::Init();
    RememberFloatingStart(owner, transform, start, t);
}

void FloatingBehavior1::Update(float dt)
{
    t += 0.3f * dt;
    if (transform)
        transform->position.y = start.y + 5.0f * std::sin(t);
}
