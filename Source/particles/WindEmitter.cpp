/*
 * Places particles at random points of a rectangle centred on the origin and sends them along the
 * wind direction at a random speed.
 */
#include "particles/WindEmitter.h"

#include "particles/Particle.h"
#include "particles/ParticleRandom.h"

#include <glm/geometric.hpp>

WindEmitter::WindEmitter(float width, float height, const glm::vec3& direction, const glm::vec3& origin)
    : width(width), height(height), direction(direction), origin(origin)
{
}

void WindEmitter::Emit(Particle& particle, float x, float y, float z)
{
    float length = glm::length(direction);
    // A near-zero direction is left as it is, which avoids dividing by zero.
    if (length >= 0.0001f)
        direction /= length;
    // Neither axis is normalised: both have the length of the direction's horizontal part.
    glm::vec3 side(direction.z, 0.0f, -direction.x);
    // Direction (0, 0, 1) gives side (1, 0, 0) and second (0, -1, 0); a vertical direction makes
    // both zero, so particles start exactly at the origin.
    glm::vec3 second = glm::cross(side, direction);
    float j = RandomInRange(-height, height);
    float q = RandomInRange(-width, width);
    particle.position = origin + j * second + q * side;
    float speed = RandomInRange(minSpeed, maxSpeed);
    particle.velocity = NormalizeOrZero(direction) * speed;
    particle.lifetime = RandomInRange(minLifetime, maxLifetime);
    particle.age = 0.0f;
    particle.emissionPosition = glm::vec3(x, y, z);
}

void WindEmitter::SetOrigin(float x, float y, float z)
{
    origin = glm::vec3(x, y, z);
}
