#pragma once

#include "particles/ParticleEmitter.h"

#include <glm/vec3.hpp>

/// Emits at the origin and steers each particle after its own point on a rising spiral about the local y axis.
class SpiralEmitter : public ParticleEmitter
{
public:
    void Emit(Particle& particle, float x, float y, float z) override;
    void SetOrigin(float x, float y, float z) override;
    void UpdateParticle(Particle& particle, float dt) override;

    float minGain = 0.0f, maxGain = 0.0f;
    float minLifetime = 0.0f, maxLifetime = 0.0f;
    glm::vec3 origin{0.0f, 0.0f, 0.0f};
};
