#pragma once

#include "particles/ColorInterpolator.h"
#include "particles/Particle.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class ParticleEmitter;
class Texture;

/// One emitter record of a particle system: its particles, quad corners, emitter shape and switches.
/// The record does not delete its emitter (copies share it); the system's Terminate does.
struct ParticleSystemSettings
{
    /// Emitter kinds of file records; code-built records use Coded. None means no emitter element was read.
    enum EmitterKind { None = -1, Cube = 0, Sphere = 1, Line = 2, Coded = 3 };

    std::string ParticleEffectName;        // gameplay tells records apart by it; empty means unnamed
    std::vector<Particle> particles;       // sized by ParticleSystem::SetParticleCount
    std::vector<ParticleVertex> vertices;  // four per particle, rebuilt every drawn frame
    ParticleEmitter* m_pParticleEmitter = nullptr;   // none: particles respawn from the record's own ranges
    int emitterKind = None;
    ColorInterpolator colors;
    int NumberOfParticles = 0;
    std::string textureName;
    Texture* texture = nullptr;            // counted reference from the ResourcesManager
    bool holdsDefaultTexture = false;      // the held texture is the default asset, which is never deleted
    bool emitting = false;
    int savedParticleCount = 0;            // NumberOfParticles kept while emission is toggled off
    glm::vec3 Force{0.0f, 0.0f, 0.0f};
    bool EmitConstParticles = false;       // true: each dead particle is reborn alone; false: one re-emits all
    float MinRotation = 0.0f, MaxRotation = 0.0f;   // degrees at birth and at death
    float MinSize = 0.0f, MaxSize = 0.0f;           // size at death and at birth
    float MinLifetime = 0.0f, MaxLifetime = 0.0f;   // for rebirth without an emitter
    float MinSpeed = 0.0f, MaxSpeed = 0.0f;         // for rebirth without an emitter
    int BlendingType = 0;                  // 0 saturate-additive, 1 alpha blending
    bool AlwaysActive = false;             // keeps emitting and drawing whatever the other switches say
    bool NeedToApplyY = true;              // read from the first record: false keeps quads upright
    bool NeedToApplyObjTrans = true;       // whether the emission position is added in drawing
};
