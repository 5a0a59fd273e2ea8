/*
 * Places a particle at a random point of an axis-aligned box and sends it straight away from the
 * origin. Emit draws afresh from the member ranges at every call and fills only the spawn state,
 * so colour, size, rotation and the alive flag keep what the particle had. Serialize writes the
 * same ranges as nested groups.
 */
#include "particles/CubeEmitter.h"

#include "objects/Deserializer.h"
#include "particles/EmitterWriting.h"
#include "particles/Particle.h"
#include "particles/ParticleRandom.h"

CubeEmitter::CubeEmitter(float minWidth, float maxWidth, float minHeight, float maxHeight, float minDepth,
                         float maxDepth, float minSpeed, float maxSpeed, float minLifetime, float maxLifetime,
                         const glm::vec3& origin)
    : MinWidth(minWidth), MaxWidth(maxWidth), MinHeight(minHeight), MaxHeight(maxHeight), MinDepth(minDepth),
      MaxDepth(maxDepth), MinSpeed(minSpeed), MaxSpeed(maxSpeed), MinLifetime(minLifetime), MaxLifetime(maxLifetime),
      origin(origin)
{
}

void CubeEmitter::Emit(Particle& particle, float x, float y, float z)
{
    float w = RandomInRange(MinWidth, MaxWidth);
    float h = RandomInRange(MinHeight, MaxHeight);
    float d = RandomInRange(MinDepth, MaxDepth);
    float lifetime = RandomInRange(MinLifetime, MaxLifetime);
    float speed = RandomInRange(MinSpeed, MaxSpeed);
    glm::vec3 offset(w, h, d);
    particle.position = origin + offset;
    // The offset gives the direction, so (3, 0, 4) at speed 10 becomes velocity (6, 0, 8). An
    // offset shorter than 0.0001 has no usable direction and leaves the particle at rest.
    particle.velocity = NormalizeOrZero(offset) * speed;
    particle.lifetime = lifetime;
    particle.age = 0.0f;
    // Only recorded here; the position above does not include it.
    particle.emissionPosition = glm::vec3(x, y, z);
}

void CubeEmitter::Serialize(Deserializer& writer)
{
    writer.BeginElement("Emitter");
    WriteFloatGroup(writer, "Width", {{"MinWidth", MinWidth}, {"MaxWidth", MaxWidth}});
    WriteFloatGroup(writer, "Height", {{"MinHeight", MinHeight}, {"MaxHeight", MaxHeight}});
    WriteFloatGroup(writer, "Depth", {{"MinDepth", MinDepth}, {"MaxDepth", MaxDepth}});
    WriteFloatGroup(writer, "Speed", {{"MinSpeed", MinSpeed}, {"MaxSpeed", MaxSpeed}});
    WriteFloatGroup(writer, "LifeTime", {{"MinLifetime", MinLifetime}, {"MaxLifetime", MaxLifetime}});
    WriteFloatGroup(writer, "Origin", {{"OriginX", origin.x}, {"OriginY", origin.y}, {"OriginZ", origin.z}});
    writer.EndElement();
}

void CubeEmitter::SetOrigin(float x, float y, float z)
{
    origin = glm::vec3(x, y, z);
}
