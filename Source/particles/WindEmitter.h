#pragma once

#include "particles/ParticleEmitter.h"

#include <glm/vec3.hpp>

/// Emits from a rectangle across the wind direction and blows the particles along it.
class WindEmitter : public ParticleEmitter
{
public:
    /// Speeds 170 to 270 and lifetimes 2 to 5.
    WindEmitter(float width, float height, const glm::vec3& direction, const glm::vec3& origin);

    void Emit(Particle& particle, float x, float y, float z) override;
    void SetOrigin(float x, float y, float z) override;

    float width, height;   // half extents
    glm::vec3 direction;   // normalised in place by the first emission
    float minSpeed = 170.0f, maxSpeed = 270.0f;
    float minLifetime = 2.0f, maxLifetime = 5.0f;
    glm::vec3 origin;
};
