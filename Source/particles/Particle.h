#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// One particle of an emitter record, in the particle system's local space.
struct Particle
{
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};   // RGBA
    float rotation = 0.0f;                     // degrees
    float size = 1.0f;
    float age = 0.0f;                          // seconds
    float lifetime = 0.0f;                     // seconds
    bool alive = false;
    float spiralGain = 0.0f;
    glm::vec3 emissionPosition{0.0f, 0.0f, 0.0f};   // the object position when the particle was emitted
    // Spiral factors: angular rates wx and wz, radius factors rx and rz, rise factor h, time rate k.
    float spiralFactors[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

/// One corner of a particle's camera-facing quad.
struct ParticleVertex
{
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 texCoord{0.0f, 0.0f};
};
