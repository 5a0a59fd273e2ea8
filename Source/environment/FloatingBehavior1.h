#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class Transform;

/// Bobs its object up and down: y = y0 + 5 sin t, with t growing by 0.3 a second.
/// The curve is a function of the phase only, around the position the object had at Init, so the prop never
/// drifts away; the phase follows the frame time.
class FloatingBehavior1 : public PooledBehavior<FloatingBehavior1>
{
public:
    static constexpr const char* TypeName = "FloatingBehavior1";

    /// Joins the game logic and remembers the start position.
    void Init() override;
    /// Advances the phase by the frame time and writes the curve's point.
    void Update(float dt) override;

    Transform* transform = nullptr;
    glm::vec3 start{0.0f};
    float t = 0.0f;
};
