#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class Transform;

/// Drifts its object along a slower, flatter difference of waves than FloatingBehavior2, turning it the same way.
/// The curve is a function of the phase only, around the position the object had at Init, so the prop never
/// drifts away; the phase follows the frame time.
class FloatingBehavior3 : public PooledBehavior<FloatingBehavior3>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior3";

    /// Joins the game logic and remembers the start position.
    void Init() override;
    /// Advances the phase by the frame time and writes the curve's point.
    void Update(float dt) override;

    Transform* transform = nullptr;
    glm::vec3 start{0.0f};
    float t = 0.0f;
};
