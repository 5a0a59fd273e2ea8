/*
 * Declares the box-shaped emitter, whose ranges are public and read at each Emit, so a change
 * affects the next particle emitted.
 */
#pragma once

#include "particles/ParticleEmitter.h"

#include <glm/vec3.hpp>

/// Emits from a box around the origin, moving away from the origin.
class CubeEmitter : public ParticleEmitter
{
public:
    CubeEmitter(float minWidth, float maxWidth, float minHeight, float maxHeight, float minDepth, float maxDepth,
                float minSpeed, float maxSpeed, float minLifetime, float maxLifetime, const glm::vec3& origin);

    void Emit(Particle& particle, float x, float y, float z) override;
    void Serialize(Deserializer& writer) override;
    void SetOrigin(float x, float y, float z) override;

    // Signed offsets from the origin, not side lengths: -1 to 1 centres the box on it.
    float MinWidth, MaxWidth, MinHeight, MaxHeight, MinDepth, MaxDepth;
    float MinSpeed, MaxSpeed, MinLifetime, MaxLifetime;
    glm::vec3 origin;
};
