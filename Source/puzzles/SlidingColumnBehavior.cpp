#include "puzzles/SlidingColumnBehavior.h"

#include "core/VectorHelpers.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "puzzles/ColumnBehavior.h"

#include <glm/geometric.hpp>

void SlidingColumnBehavior::Init()
{
    Behavior::Init();
    if (!owner)
        return;
    owner->Name = "ColumnSL";
    transform = owner->Get<Transform>();
    start = transform ? transform->position : glm::vec3(0.0f);
    direction = NormalizeVec3(DeltaPos);
    end = start + DeltaPos;
    lowerPoint = end - (Speed * SinkSeconds) * direction;
    column = owner->Get<ColumnBehavior>();
}

float SlidingColumnBehavior::EndApproach() const
{
    // Measured along the line rather than on x alone, so a slide along y or z works the same way.
    return glm::dot(transform->position - lowerPoint, direction) / (Speed * SinkSeconds);
}

void SlidingColumnBehavior::Update(float dt)
{
    // A slide of no length or no speed stands still (and would divide by zero).
    if (!transform || !column || Speed == 0.0f || direction == glm::vec3(0.0f))
        return;
    const glm::vec3 step = (dt * Speed) * direction;
    transform->position += step;
    column->meshPosition += step;
    const float approach = EndApproach();
    if (approach > 1.0f)
    {
        transform->position = start;
        column->meshPosition += start - end;
    }
    else if (approach >= 0.0f)
    {
        column->Shrink(0.0f);
        column->Blocked = true;
    }
    else
    {
        column->Blocked = false;
    }
}
