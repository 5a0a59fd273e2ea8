#pragma once

#include "particles/ParticleEmitter.h"

#include <glm/vec3.hpp>

/// Emits from a segment given relative to the origin, moving away from the origin.
class LineEmitter : public ParticleEmitter
{
public:
    LineEmitter(const glm::vec3& firstPoint, const glm::vec3& secondPoint, float minSpeed, float maxSpeed,
                float minLifetime, float maxLifetime, const glm::vec3& origin);

    void Emit(Particle& particle, float x, float y, float z) override;
    void SetOrigin(float x, float y, float z) override;
    void SetPoints(float x1, float y1, float z1, float x2, float y2, float z2) override;

    glm::vec3 firstPoint, secondPoint;
    float MinSpeed, MaxSpeed, MinLifetime, MaxLifetime;
    glm::vec3 origin;
};
