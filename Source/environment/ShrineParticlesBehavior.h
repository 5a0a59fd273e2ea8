#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class ParticleSysRenderable;
class ParticleSystem;

/// A shrine's blue fire, built in code: 200 particles spiral upwards until the camera first comes within 20
/// units; from then on, for good, the fire bursts from a sphere and is pushed outwards while the camera
/// stays close.
class ShrineParticlesBehavior : public PooledBehavior<ShrineParticlesBehavior>
{
public:
    static constexpr const char* TypeName = "ShrineParticlesBehavior";
    static constexpr int ParticleCount = 200;
    static constexpr float CloseDistance = 20.0f;

    void Init() override;
    void Update(float dt) override;

    ParticleSystem* particles = nullptr;
    ParticleSysRenderable* particleRenderable = nullptr;
    glm::vec3 origin{0.0f};

private:
    void BuildFire();
    void Burst();
};
