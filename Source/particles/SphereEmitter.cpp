/*
 * Gives particles a random start inside a spherical shell, or a section of one, and writes the
 * shell's ranges out again. Emit draws every value afresh from the stored ranges, so a changed
 * range or origin affects later emissions only.
 */
#include "particles/SphereEmitter.h"

#include "objects/Deserializer.h"
#include "particles/EmitterWriting.h"
#include "particles/Particle.h"
#include "particles/ParticleRandom.h"

#include <cmath>

namespace
{
// Pi / 180, so 180 degrees become about 3.1416 radians.
constexpr float RadiansPerDegree = 0.017453292f;
}

SphereEmitter::SphereEmitter(float minimumRadius, float maximumRadius, float minInclination, float maxInclination,
                             float minAzimuth, float maxAzimuth, float minSpeed, float maxSpeed, float minLifetime,
                             float maxLifetime, const glm::vec3& origin)
    : MinimumRadius(minimumRadius), MaximumRadius(maximumRadius), MinInclination(minInclination),
      MaxInclination(maxInclination), MinAzimuth(minAzimuth), MaxAzimuth(maxAzimuth), MinSpeed(minSpeed),
      MaxSpeed(maxSpeed), MinLifetime(minLifetime), MaxLifetime(maxLifetime), origin(origin)
{
}

void SphereEmitter::Emit(Particle& particle, float x, float y, float z)
{
    float inclination = RandomInRange(MinInclination, MaxInclination) * RadiansPerDegree;
    float azimuth = RandomInRange(MinAzimuth, MaxAzimuth) * RadiansPerDegree;
    float radius = RandomInRange(MinimumRadius, MaximumRadius);
    float speed = RandomInRange(MinSpeed, MaxSpeed);
    float lifetime = RandomInRange(MinLifetime, MaxLifetime);
    // Spherical coordinates with z as the pole: inclination 0 gives (0, 0, 1), while inclination
    // 90 with azimuth 0 gives (1, 0, 0). The result has length 1, so radius and speed scale it
    // directly.
    glm::vec3 direction(std::sin(inclination) * std::cos(azimuth), std::sin(inclination) * std::sin(azimuth),
                        std::cos(inclination));
    // The position stays relative to the object; x, y and z go into emissionPosition alone. Adding
    // them here as well would count the object's place twice wherever drawing adds
    // emissionPosition.
    particle.position = origin + radius * direction;
    particle.velocity = speed * direction;
    particle.lifetime = lifetime;
    particle.age = 0.0f;
    particle.emissionPosition = glm::vec3(x, y, z);
}

void SphereEmitter::Serialize(Deserializer& writer)
{
    writer.BeginElement("SphereEmitter");
    WriteFloatGroup(writer, "Radius", {{"MinimumRadius", MinimumRadius}, {"MaximumRadius", MaximumRadius}});
    // Angles are held in degrees and converted only in Emit, so they are written unchanged.
    WriteFloatGroup(writer, "Inclination", {{"MinInclination", MinInclination}, {"MaxInclination", MaxInclination}});
    WriteFloatGroup(writer, "Azimuth", {{"MinAzimuth", MinAzimuth}, {"MaxAzimuth", MaxAzimuth}});
    WriteFloatGroup(writer, "Speed", {{"MinSpeed", MinSpeed}, {"MaxSpeed", MaxSpeed}});
    WriteFloatGroup(writer, "LifeTime", {{"MinLifetime", MinLifetime}, {"MaxLifetime", MaxLifetime}});
    WriteFloatGroup(writer, "Origin", {{"OriginX", origin.x}, {"OriginY", origin.y}, {"OriginZ", origin.z}});
    writer.EndElement();
}

void SphereEmitter::SetOrigin(float x, float y, float z)
{
    origin = glm::vec3(x, y, z);
}
