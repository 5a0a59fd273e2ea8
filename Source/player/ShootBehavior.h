#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class Light;
class RenderableShoot;
class Transform;

/// Runs the small light of a shot beam along the beam, a fixed distance per frame, and switches it off once it
/// has passed the end. Made with each beam object at run time and never stored in a level file.
class ShootBehavior : public PooledBehavior<ShootBehavior>
{
public:
    static constexpr const char* TypeName = "ShootBehavior";

    void Init() override;
    /// The frame time is not used: the step is `speed` per frame.
    void Update(float dt) override;
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}

    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float speed = 0.0f;
    Transform* transform = nullptr;
    Light* light = nullptr;
    RenderableShoot* renderable = nullptr;
};
