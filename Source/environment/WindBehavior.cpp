/*
 * Blows at the player and keeps its particle stream from passing through columns. Init builds the
 * particle system in code; each Update then measures the distance to the player and stops there
 * when it is out of reach. Within reach, one ray from the player against the wind decides whether
 * a push is sent as "WindActivate". After that a row of rays along the wind finds shielding
 * columns, and the particles near them are killed.
 */
#include "environment/WindBehavior.h"

#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "environment/CodedParticles.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ColorInterpolator.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/WindEmitter.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionManager.h"
#include "physics/IShape.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace
{
const glm::vec3 White(1.0f, 1.0f, 1.0f);

glm::vec3 PositionOf(const GameObject* object)
{
    const Transform* transform = object ? object->Get<Transform>() : nullptr;
    return transform ? transform->position : glm::vec3(0.0f);
}

void DebugLine(const glm::vec3& origin, const glm::vec3& direction)
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        graphics->DrawLine(origin, origin + direction * 20.0f, White);
}

ColorInterpolator WindColours()
{
    ColorInterpolator colours;
    colours.defaultColor = glm::vec4(0.0f);
    for (float age : {0.0f, 0.15f, 0.33f, 0.5f})
        ColorInterpolator::SetColor(age, colours, glm::vec4(0.5f, 0.5f, 0.5f, 0.2f));
    ColorInterpolator::SetColor(0.67f, colours, glm::vec4(0.5f, 0.5f, 0.5f, 0.15f));
    ColorInterpolator::SetColor(0.84f, colours, glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
    ColorInterpolator::SetColor(1.0f, colours, glm::vec4(0.5f, 0.5f, 0.5f, 0.0f));
    return colours;
}
}

void WindBehavior::Init()
{
    Behavior::Init();
    Factory* factory = Factory::Get();
    player = factory ? factory->FindGameObjectByName("Player") : nullptr;
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    particles = nullptr;
    particleRenderable = nullptr;
    BuildParticles();
}

void WindBehavior::BuildParticles()
{
    // Without a system both particle pointers stay null; the push still works, and ShieldParticles
    // checks for this.
    particles = CodedParticles::AddSystem(owner);
    if (!particles)
        return;
    const Transform* transform = owner->Get<Transform>();
    const glm::vec3 scale = transform ? transform->scale : glm::vec3(1.0f);
    ParticleSystemSettings& record = CodedParticles::AppendRecord(*particles);
    // Scale counts as a half extent here, as in FindShields, so it is doubled: a scale.z of 50
    // gives a span of 100.
    record.m_pParticleEmitter = new WindEmitter(2.0f * scale.z, 2.0f * scale.y, vel, glm::vec3(0.0f, -5.0f, 0.0f));
    record.colors = WindColours();
    record.emitting = true;
    record.MinRotation = -45.0f;
    record.MaxRotation = 45.0f;
    record.MinSize = 5.0f;
    record.MaxSize = 20.0f;
    record.MinLifetime = 0.5f;
    record.MaxLifetime = 1.0f;
    record.MinSpeed = 53.0f;
    record.MaxSpeed = 53.0f;
    record.Force = glm::vec3(0.0f);
    record.EmitConstParticles = true;
    record.BlendingType = 0;
    record.ParticleEffectName = "WindEffect";
    record.AlwaysActive = false;
    record.NeedToApplyY = true;
    CodedParticles::FinishRecord(*particles, 900, "WindyParticles.dds");
    particles->glow = 0.5f;
    particleRenderable = CodedParticles::AddRenderable(owner);
    // Both sort before this behaviour in the object's component map, so its own Init walk has passed them.
    particles->Init();
    if (particleRenderable)
        particleRenderable->Init();
}

// Falls by 0.00125 per unit, but anything above 0.8 is raised to full strength. At 100 the raw
// 0.875 becomes 1, while 200 gives 0.75 and 400 gives 0.5; the push therefore drops by a fifth
// near 160 instead of fading smoothly.
float WindBehavior::DistanceFactor(float distance)
{
    const float factor = 1.0f - 0.00125f * distance;
    return factor > 0.8f ? 1.0f : factor;
}

float WindBehavior::RayLength() const
{
    GraphicsManager* graphics = GraphicsManager::Get();
    return graphics ? graphics->GetCurrentCamera().farPlane : 1000.0f;
}

void WindBehavior::Update(float)
{
    // Set before the early returns, so it holds even when the player is missing or far away.
    owner->ForceDraw = true;
    // The player may not have existed at Init, so the search is repeated each frame until it
    // succeeds.
    if (!player)
    {
        Factory* factory = Factory::Get();
        player = factory ? factory->FindGameObjectByName("Player") : nullptr;
        if (!player)
            return;
    }
    const glm::vec3 playerPosition = PositionOf(player);
    const glm::vec3 offset = PositionOf(owner) - playerPosition;
    const float distanceSquared = glm::dot(offset, offset);
    // Compares squares; the root is taken only when a push is really sent.
    if (distanceSquared >= Reach * Reach)
        return;
    if (ReachesPlayer(playerPosition))
        Blow(std::sqrt(distanceSquared));
    // Not tied to the ray test: a column stops particles whether or not it also shelters the
    // player.
    ShieldParticles();
}

// Looks from the player back towards the source, starting 5 units up. The wind reaches the player
// only if its own volume is the first thing hit; a column in between takes the hit and the answer
// is false.
bool WindBehavior::ReachesPlayer(const glm::vec3& playerPosition) const
{
    const glm::vec3 origin = playerPosition + glm::vec3(0.0f, 5.0f, 0.0f);
    const glm::vec3 direction = -NormalizeVec3(vel);
    DebugLine(origin, direction);
    float distance = RayLength();
    glm::vec3 hitPoint(0.0f);
    glm::vec4 normal(0.0f);
    // The player's own box holds the ray's origin; it must not count as what stands in the way.
    const CollisionCmp* playerBox = static_cast<CollisionCmp*>(player->has("CollisionCmp"));
    IShape* hit = CollisionManager::RayCastFiltered(direction, origin, distance, hitPoint, normal,
                                                    const_cast<CollisionCmp*>(playerBox), false);
    GameObject* hitObject = hit ? hit->Owner() : nullptr;
    return hitObject == owner && hitObject->GetName() == "Wind";
}

void WindBehavior::Blow(float distance) const
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    // A vel of (0, 0, 40) at distance 200 gives a push of (0, 0, 30).
    const glm::vec3 push = vel * DistanceFactor(distance);
    EventParams params;
    EventParam& value = params["vel"];
    value.kind = EventParam::Vector;
    value.vectorValue[0] = push.x;
    value.vectorValue[1] = push.y;
    value.vectorValue[2] = push.z;
    // Send is given only the name, so the parameters have to be stored with the event beforehand.
    events->SetParams("WindActivate", params);
    events->Send("WindActivate");
}

std::vector<GameObject*> WindBehavior::FindShields() const
{
    std::vector<GameObject*> shields;
    const Transform* transform = owner->Get<Transform>();
    if (!transform)
        return shields;
    const glm::vec3 centre = transform->position;
    // The rays are spread along the longer horizontal side; equal sides count as z.
    const float half = std::max(transform->scale.x, transform->scale.z);
    const bool alongZ = half == transform->scale.z;
    const glm::vec3 first = alongZ ? centre - glm::vec3(0.0f, 0.0f, half - 10.0f) : centre - glm::vec3(half - 10.0f, 0.0f, 0.0f);
    const glm::vec3 step = alongZ ? glm::vec3(0.0f, 0.0f, 20.0f) : glm::vec3(20.0f, 0.0f, 0.0f);
    // One ray per 20 units of width, each in the middle of its strip: a half extent of 50 gives
    // five rays at -40, -20, 0, 20 and 40 from the centre. Below 10 there are none.
    const int rays = static_cast<int>(half * 0.1f);
    const glm::vec3 direction = NormalizeVec3(vel);
    for (int i = 0; i < rays; ++i)
    {
        const glm::vec3 origin = first + static_cast<float>(i) * step + glm::vec3(0.01f, 5.0f, 0.01f);
        float distance = RayLength();
        glm::vec3 hitPoint(0.0f);
        glm::vec4 normal(0.0f);
        // The wind's own volume is passed as the one to ignore, since the rays start inside it.
        IShape* hit = CollisionManager::RayCastFiltered(direction, origin, distance, hitPoint, normal, collision, false);
        DebugLine(origin, direction);
        GameObject* hitObject = hit ? hit->Owner() : nullptr;
        // A wide column can be hit by several rays and is then listed more than once; the repeat
        // only marks the same particles dead again.
        if (hitObject && hitObject->GetName() == "ColumnS")
            shields.push_back(hitObject);
    }
    return shields;
}

void WindBehavior::ShieldParticles()
{
    const std::vector<GameObject*> shields = FindShields();
    // The last test protects the access to element 0 below.
    if (shields.empty() || !particles || particles->EachParticleSystem.empty())
        return;
    const glm::vec3 windPosition = PositionOf(owner);
    for (GameObject* shield : shields)
    {
        const glm::vec3 shieldPosition = PositionOf(shield);
        // Particle positions are relative to the wind, so its position is added before measuring:
        // with the wind at (100, 0, 0), a particle at (20, 0, 0) is tested at (120, 0, 0).
        for (Particle& particle : particles->EachParticleSystem[0].particles)
            if (glm::distance(particle.position + windPosition, shieldPosition) < ShieldRadius)
                particle.alive = false;
    }
}
