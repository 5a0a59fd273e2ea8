#pragma once

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "core/VectorHelpers.h"

#include <glm/vec3.hpp>

/// The Init the floating props share: the object's Transform and its position at that moment.
inline void RememberFloatingStart(GameObject* owner, Transform*& transform, glm::vec3& start, float& t)
{
    transform = owner ? owner->Get<Transform>() : nullptr;
    start = transform ? transform->position : glm::vec3(0.0f);
    t = 0.0f;
}

/// A quaternion given as (x, y, z, w), normalised the way the props want it.
inline glm::quat FloatingTurn(const glm::vec4& xyzw)
{
    const glm::vec4 n = NormalizeVec4(xyzw);
    return glm::quat(n.w, n.x, n.y, n.z);
}
