/*
 * Builds a particle fire in code and changes its character when the camera comes near. Init
 * creates the system with a spiral emitter and notes the shrine's position; Update measures the
 * camera's distance from it and calls Burst on each frame within range. Burst rewrites the first
 * settings record, and nothing puts the old values back when the camera leaves.
 */
#include "environment/ShrineParticlesBehavior.h"

#include "core/VectorHelpers.h"
#include "environment/CodedParticles.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ColorInterpolator.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/SphereEmitter.h"
#include "particles/SpiralEmitter.h"

#include <glm/geometric.hpp>

namespace
{
// The colour stays the same over a particle's life and only the alpha rises: 0.2 at age 0, 0.5 at
// 0.15, and 1 from 0.33 to the end.
ColorInterpolator FireColours()
{
    ColorInterpolator colours;
    colours.defaultColor = glm::vec4(0.0f);
    ColorInterpolator::SetColor(0.0f, colours, glm::vec4(0.4f, 0.6f, 0.6f, 0.2f));
    ColorInterpolator::SetColor(0.15f, colours, glm::vec4(0.4f, 0.6f, 0.6f, 0.5f));
    for (float age : {0.33f, 0.5f, 0.67f, 0.84f, 1.0f})
        ColorInterpolator::SetColor(age, colours, glm::vec4(0.4f, 0.6f, 0.6f, 1.0f));
    return colours;
}

SpiralEmitter* MakeSpiral()
{
    auto* spiral = new SpiralEmitter();
    spiral->minGain = spiral->maxGain = 1.0f;
    spiral->minLifetime = 10.0f;
    spiral->maxLifetime = 15.0f;
    spiral->SetOrigin(0.0f, -10.0f, 0.0f);
    return spiral;
}
}

void ShrineParticlesBehavior::Init()
{
    Behavior::Init();
    particles = nullptr;
    particleRenderable = nullptr;
    BuildFire();
    const Transform* transform = owner->Get<Transform>();
    // Read once, so the distance test uses the place where the shrine stood at Init.
    origin = transform ? transform->position : glm::vec3(0.0f);
}

void ShrineParticlesBehavior::BuildFire()
{
    particles = CodedParticles::AddSystem(owner);
    // With no system, particles stays null and Update returns early on every frame.
    if (!particles)
        return;
    ParticleSystemSettings& record = CodedParticles::AppendRecord(*particles);
    record.m_pParticleEmitter = MakeSpiral();
    record.colors = FireColours();
    record.emitting = true;
    record.MinRotation = record.MaxRotation = 0.0f;
    record.MinSize = 1.0f;
    record.MaxSize = 3.0f;
    record.MinLifetime = 10.0f;
    record.MaxLifetime = 15.0f;
    record.MinSpeed = 1.0f;
    record.MaxSpeed = 10.0f;
    record.Force = glm::vec3(0.0f, -6.2f, 0.0f);
    record.EmitConstParticles = true;
    record.BlendingType = 0;
    record.ParticleEffectName = "";
    record.AlwaysActive = false;
    record.NeedToApplyY = true;
    CodedParticles::FinishRecord(*particles, ParticleCount, "BlueFireParticles.dds");
    particles->glow = 1.0f;
    particleRenderable = CodedParticles::AddRenderable(owner);
    // Both sort before this behaviour in the object's component map, so its own Init walk has passed them.
    particles->Init();
    if (particleRenderable)
        particleRenderable->Init();
}

void ShrineParticlesBehavior::Update(float)
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!particles || particles->EachParticleSystem.empty() || !graphics)
        return;
    // Squared lengths are compared, which saves a square root: the limit is 20 * 20 = 400, and a
    // camera at exactly 20 units does not count as close.
    const glm::vec3 offset = graphics->GetCurrentCamera().eye - origin;
    if (glm::dot(offset, offset) >= CloseDistance * CloseDistance)
        return;
    Burst();
}

void ShrineParticlesBehavior::Burst()
{
    ParticleSystemSettings& record = particles->EachParticleSystem[0];
    // The record holds the only pointer to the emitter made with new, so the old one is deleted
    // before it is replaced. This happens on every close frame, not just the first.
    delete record.m_pParticleEmitter;
    record.m_pParticleEmitter = new SphereEmitter(1.0f, 5.0f, 0.0f, 180.0f, 0.0f, 360.0f, 10.0f, 15.0f, 9.0f, 10.0f,
                                                  glm::vec3(0.0f));
    record.MinSpeed = 10.0f;
    record.MaxSpeed = 23.0f;
    record.Force = glm::vec3(0.0f, -1.0f, 0.0f);
    for (Particle& particle : record.particles)
    {
        // Positions are local to the shrine, so each particle is pushed straight away from its centre.
        particle.velocity += NormalizeVec3(particle.position);
        // Flattens the burst. A particle straight above the centre with an upward speed of 2 gets
        // (2 + 1) / 3 = 1, and repeating this step alone settles at 0.5, while the sideways push
        // adds up from frame to frame.
        particle.velocity.y *= 1.0f / 3.0f;
    }
}
