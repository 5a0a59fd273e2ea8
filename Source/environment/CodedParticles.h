#pragma once

#include <string>

class GameObject;
class ParticleSysRenderable;
class ParticleSystem;
struct ParticleSystemSettings;

/// The particle system and renderable a set piece builds in code on its own object: never saved with the
/// level, drawn with the deferred particle shaders.
class CodedParticles
{
public:
    /// Adds a fresh, unattached, unsaved "ParticleSystem" to the object. Null when the object already has
    /// one (a level's own system is left alone) or no factory is running.
    static ParticleSystem* AddSystem(GameObject* owner);
    /// Adds the "ParticleSysRenderable" that draws it; null when the object already has one.
    static ParticleSysRenderable* AddRenderable(GameObject* owner);
    /// Appends an empty record to the system and returns it.
    static ParticleSystemSettings& AppendRecord(ParticleSystem& system);
    /// Sizes the last record's particles, takes its texture from the resources and counts it.
    static void FinishRecord(ParticleSystem& system, int particleCount, const std::string& texture);
};
