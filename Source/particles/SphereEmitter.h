#pragma once

#include "particles/ParticleEmitter.h"

#include <glm/vec3.hpp>

/// Emits from a spherical shell around the origin, moving outwards; inclination is measured from +z.
class SphereEmitter : public ParticleEmitter
{
public:
    SphereEmitter(float minimumRadius, float maximumRadius, float minInclination, float maxInclination,
                  float minAzimuth, float maxAzimuth, float minSpeed, float maxSpeed, float minLifetime,
                  float maxLifetime, const glm::vec3& origin);

    void Emit(Particle& particle, float x, float y, float z) override;
    void Serialize(Deserializer& writer) override;
    void SetOrigin(float x, float y, float z) override;

    float MinimumRadius, MaximumRadius;
    float MinInclination, MaxInclination, MinAzimuth, MaxAzimuth;   // degrees
    float MinSpeed, MaxSpeed, MinLifetime, MaxLifetime;
    glm::vec3 origin;
};
