/*
 * Starts particles at rest at the stored origin with random spiral factors and gain, which
 * UpdateParticle later reads to steer them toward a target that climbs and widens with age.
 */
#include "particles/SpiralEmitter.h"

#include "particles/Particle.h"
#include "particles/ParticleRandom.h"

#include <cmath>

namespace
{
enum Factor { Wx, Wz, Rx, Rz, H, K };
}

void SpiralEmitter::Emit(Particle& particle, float x, float y, float z)
{
    float lifetime = RandomInRange(minLifetime, maxLifetime);
    particle.spiralGain = RandomInRange(minGain, maxGain);
    particle.position = origin;
    particle.velocity = glm::vec3(0.0f);
    float* f = particle.spiralFactors;
    f[Wx] = 1.0f;
    f[Wz] = 1.0f;
    f[Rx] = 1.5f + RandomInRange(-0.2f, 0.2f);
    f[Rz] = 1.5f + RandomInRange(-0.2f, 0.2f);
    f[H] = RandomInRange(0.9f, 1.1f);
    f[K] = RandomInRange(1.7f, 2.1f);
    particle.lifetime = lifetime;
    particle.age = 0.0f;
    particle.emissionPosition = glm::vec3(x, y, z);
}

void SpiralEmitter::SetOrigin(float x, float y, float z)
{
    origin = glm::vec3(x, y, z);
}

void SpiralEmitter::UpdateParticle(Particle& particle, float)
{
    const float* f = particle.spiralFactors;
    // The angle also drives height and radius: with K 2, H 1 and Rx 1.5, age 3 gives a = 6, a
    // height of 6 and an x radius of 9.
    float a = f[K] * particle.age;
    glm::vec3 target(f[Rx] * a * std::cos(f[Wx] * a), f[H] * a, f[Rz] * a * std::sin(f[Wz] * a));
    // The particle chases its point: the system then moves it with this velocity.
    particle.velocity = particle.spiralGain * (target - particle.position);
}
