#pragma once

struct Particle;
class Deserializer;

/// The shape from which the particles of one emitter record are born, in the system's local space.
class ParticleEmitter
{
public:
    virtual ~ParticleEmitter() = default;
    /// Gives a (re)born particle its position, velocity, lifetime and age 0, and stores (x, y, z) as its emission position.
    virtual void Emit(Particle& particle, float x, float y, float z) = 0;
    /// Writes the emitter's parameters (cube and sphere only).
    virtual void Serialize(Deserializer&) {}
    /// Sets the emitter's origin.
    virtual void SetOrigin(float x, float y, float z) = 0;
    /// The line emitter's segment; the other emitters ignore it.
    virtual void SetPoints(float, float, float, float, float, float) {}
    /// Per-frame steering of a live particle; only the spiral emitter does anything.
    virtual void UpdateParticle(Particle&, float) {}
};
