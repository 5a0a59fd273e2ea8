/*
 * Places a particle at a random point of a segment and sends it away from the origin, not along
 * the segment. Moving the origin or the points affects only particles emitted afterwards.
 */
#include "particles/LineEmitter.h"

#include "particles/Particle.h"
#include "particles/ParticleRandom.h"

LineEmitter::LineEmitter(const glm::vec3& firstPoint, const glm::vec3& secondPoint, float minSpeed, float maxSpeed,
                         float minLifetime, float maxLifetime, const glm::vec3& origin)
    : firstPoint(firstPoint), secondPoint(secondPoint), MinSpeed(minSpeed), MaxSpeed(maxSpeed),
      MinLifetime(minLifetime), MaxLifetime(maxLifetime), origin(origin)
{
}

void LineEmitter::Emit(Particle& particle, float x, float y, float z)
{
    float lifetime = RandomInRange(MinLifetime, MaxLifetime);
    float speed = RandomInRange(MinSpeed, MaxSpeed);
    float s = RandomUnit();
    // Linear blend of the end points: s = 0.25 between (0, 0, 0) and (4, 0, 0) gives (1, 0, 0).
    glm::vec3 p = firstPoint + s * (secondPoint - firstPoint);
    particle.position = origin + p;
    // A point on the origin itself has no direction, so its particle does not move.
    particle.velocity = NormalizeOrZero(p) * speed;
    particle.lifetime = lifetime;
    particle.age = 0.0f;
    particle.emissionPosition = glm::vec3(x, y, z);
}

void LineEmitter::SetOrigin(float x, float y, float z)
{
    origin = glm::vec3(x, y, z);
}

void LineEmitter::SetPoints(float x1, float y1, float z1, float x2, float y2, float z2)
{
    firstPoint = glm::vec3(x1, y1, z1);
    secondPoint = glm::vec3(x2, y2, z2);
}
