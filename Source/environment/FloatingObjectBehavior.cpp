/*
 * Moves the object along a curve set by level fields, with a phase that grows by DeltaTime on each
 * update.
 */
#include "environment/FloatingObjectBehavior.h"

#include "environment/FloatingStart.h"

#include <cmath>

void FloatingObjectBehavior::Init()
{
    Behavior::Init();
    RememberFloatingStart(owner, transform, start, t);
}

float FloatingObjectBehavior::IntPower(float x, int n)
{
    if (n == 0)
        return 1.0f;
    // Division rounds towards zero, so negative powers reach 0 too: IntPower(2, -3) gets half =
    // 0.5 from power -1 and returns 0.25 / 2 = 0.125.
    const float half = IntPower(x, n / 2);
    if (n % 2 == 0)
        return half * half;
    return n > 0 ? half * half * x : half * half / x;
}

void FloatingObjectBehavior::Update(float)
{
    if (Type != 0 || !transform)
        return;
    t += DeltaTime;
    const int J = static_cast<int>(j);
    const int K = static_cast<int>(k);
    transform->position.x = start.x + FunctionScale * (std::cos(a * t) - IntPower(std::cos(b * t), J));
    transform->position.z = start.z + FunctionScale * (std::sin(c * t) - IntPower(std::sin(d * t), K));
    transform->position.y = start.y + std::sin(t) * (e + FunctionScale);
}
