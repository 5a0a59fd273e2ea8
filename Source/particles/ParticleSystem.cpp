/*
 * Simulates an object's particles on the CPU and prepares what their drawing needs. Update walks
 * the records; for each one UpdateRecord ages the particles, hands expired ones to Rebirth, which
 * uses the record's emitter or its own ranges, and lets Animate move and recolour the living. The
 * alive flag set on that path is what IsDrawable later reads to decide which records get quads.
 * Init has to run first, since it joins the manager's update list and finds the transform that
 * emission positions come from.
 */
#include "particles/ParticleSystem.h"

#include "core/FileHelpers.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Texture.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "particles/ColorTable.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleFileReader.h"
#include "particles/ParticleQuads.h"
#include "particles/ParticleRandom.h"
#include "particles/ParticleSystemManager.h"
#include "platform/Paths.h"
#include "core/GameHooks.h"

#include <algorithm>
#include <cstdio>
#include <set>

ParticleSystem::~ParticleSystem()
{
    // The manager calls Update through raw pointers, so the system must leave its list before it
    // is gone.
    if (ParticleSystemManager* manager = ParticleSystemManager::Get())
        manager->RemoveParticleSystem(this);
    // Terminate normally deletes the emitters; a system destroyed without it must not leak them.
    std::set<ParticleEmitter*> emitters;
    // Copies of a record share one emitter pointer; the set holds each address once, so the loop
    // below deletes each emitter once.
    for (auto& record : EachParticleSystem)
        if (record.m_pParticleEmitter)
            emitters.insert(record.m_pParticleEmitter);
    for (ParticleEmitter* emitter : emitters)
        delete emitter;
}

void ParticleSystem::Init()
{
    // The manager does not look for duplicates: a second Init would list the system twice and
    // update it twice per pass.
    if (ParticleSystemManager* manager = ParticleSystemManager::Get())
        manager->AddParticleSystem(this);
    if (GraphicsManager* graphics = GraphicsManager::Get())
        camera = &graphics->GetCurrentCamera();
    if (owner)
    {
        transform = owner->Get<Transform>();
        ColumnPlacement placement;
        const auto& query = GameHooks::Get().columnPlacement;
        hasColumn = query && query(*owner, placement);
    }
}

void ParticleSystem::Terminate()
{
    ResourcesManager* resources = ResourcesManager::Get();
    // recordCount is a separate public field and may differ from the vector's size: a count of 3
    // with 2 records visits 2.
    int count = std::min<int>(recordCount, static_cast<int>(EachParticleSystem.size()));
    for (int i = 0; i < count; ++i)
    {
        ParticleSystemSettings& record = EachParticleSystem[i];
        if (record.texture && resources)
            resources->ReleaseAsset(record.textureName);
        // Both pointers are nulled, so a repeated Terminate or the destructor finds nothing left
        // to free here.
        record.texture = nullptr;
        delete record.m_pParticleEmitter;
        record.m_pParticleEmitter = nullptr;
    }
}

void ParticleSystem::Update(float dt)
{
    int count = std::min<int>(recordCount, static_cast<int>(EachParticleSystem.size()));
    for (int i = 0; i < count; ++i)
    {
        // Cleared for every record, so afterwards it describes the last record only.
        alive = false;
        UpdateRecord(i, dt);
    }
}

void ParticleSystem::UpdateRecord(int recordIndex, float dt)
{
    ParticleSystemSettings& record = EachParticleSystem[recordIndex];
    // The keys laid out once for the whole record: nothing in the update changes them.
    const ColorTable colours(record.colors);
    for (Particle& particle : record.particles)
    {
        particle.age += dt;
        // The comparison is strict: with a lifetime of 2, a particle at age 2 gets t = 1 and is
        // marked dead, and a later step past 2 brings it back. Dead particles keep ageing, so they
        // qualify at once when emission resumes.
        if (particle.age > particle.lifetime && (record.emitting || record.AlwaysActive))
        {
            Rebirth(recordIndex, particle);
            particle.alive = true;
        }
        // A lifetime of 0 (or less) means the particle is already finished, not 0/0.
        float t = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        // Animating before the dead flag is set gives an expiring particle one last pass at t = 1,
        // where it reaches its final colour, size and rotation.
        if (particle.alive)
            Animate(record, colours, particle, t, dt);
        // particle.alive belongs to one particle, alive to the whole system. The latter follows
        // age alone, so a dead particle whose age a burst has reset still keeps the system alive.
        if (t >= 1.0f)
            particle.alive = false;
        else
            alive = true;
    }
}

void ParticleSystem::Rebirth(int recordIndex, Particle& particle)
{
    ParticleSystemSettings& record = EachParticleSystem[recordIndex];
    if (!record.m_pParticleEmitter)
        RespawnParticle(recordIndex, particle);
    else if (record.EmitConstParticles)
    {
        glm::vec3 position = ObjectPosition();
        record.m_pParticleEmitter->Emit(particle, position.x, position.y, position.z);
        particle.emissionPosition = position;
    }
    else
        EmitAll(recordIndex);
}

void ParticleSystem::Animate(const ParticleSystemSettings& record, const ColorTable& colours, Particle& particle, float t,
                             float dt)
{
    if (record.m_pParticleEmitter)
        record.m_pParticleEmitter->UpdateParticle(particle, dt);
    // Velocity takes the force before it moves the particle: from rest, with Force 10 and dt 0.1,
    // velocity becomes 1 and the position shifts by 0.1 in the first step.
    particle.velocity += record.Force * dt;
    particle.position += particle.velocity * dt;
    particle.color = colours.At(t);
    particle.rotation = record.MinRotation + (record.MaxRotation - record.MinRotation) * t;
    // Size runs from MaxSize at birth down to MinSize at death: with 4 and 1, t = 0.5 gives 4 + (1
    // - 4) * 0.5 = 2.5.
    particle.size = record.MaxSize + (record.MinSize - record.MaxSize) * t;
}

void ParticleSystem::RespawnParticle(int recordIndex, Particle& particle)
{
    const ParticleSystemSettings& record = EachParticleSystem[recordIndex];
    particle.age = 0.0f;
    particle.lifetime = RandomInRange(record.MinLifetime, record.MaxLifetime);
    // One random direction serves both position and velocity, so a positive speed carries the
    // particle straight outwards. The alive flag and emissionPosition keep their earlier values.
    glm::vec3 direction = RandomUnitVector();
    particle.position = direction;
    particle.velocity = direction * RandomInRange(record.MinSpeed, record.MaxSpeed);
}

// Rebirth calls this while UpdateRecord is iterating over the same particle array, so it may
// overwrite elements but must not resize the array.
void ParticleSystem::EmitAll(int recordIndex)
{
    ParticleSystemSettings& record = EachParticleSystem[recordIndex];
    if (!record.m_pParticleEmitter)
    {
        RespawnAll(recordIndex);
        return;
    }
    glm::vec3 position = ObjectPosition();
    for (Particle& particle : record.particles)
    {
        // Emit does not touch the alive flag: particles dead before the burst stay dead until their own rebirth.
        record.m_pParticleEmitter->Emit(particle, position.x, position.y, position.z);
        particle.emissionPosition = position;
    }
}

void ParticleSystem::RespawnAll(int recordIndex)
{
    for (Particle& particle : EachParticleSystem[recordIndex].particles)
        RespawnParticle(recordIndex, particle);
}

glm::vec3 ParticleSystem::ObjectPosition() const
{
    return transform ? transform->position : glm::vec3(0.0f);
}

void ParticleSystem::ToggleEmission(ParticleSystem& system)
{
    if (system.recordCount <= 0 || system.EachParticleSystem.empty())
        return;
    ParticleSystemSettings& record = system.EachParticleSystem[0];
    if (record.AlwaysActive)
        return;
    if (record.emitting)
    {
        record.emitting = false;
        // With 50 particles, switching off saves 50 and sets 0, and switching on restores 50. The
        // particle array keeps its size, so particles already flying finish their lives.
        record.savedParticleCount = record.NumberOfParticles;
        record.NumberOfParticles = 0;
    }
    else
    {
        record.emitting = true;
        record.NumberOfParticles = record.savedParticleCount;
    }
}

void ParticleSystem::SetParticleCount(int recordIndex, ParticleSystem& system, int count)
{
    if (recordIndex < 0 || recordIndex >= static_cast<int>(system.EachParticleSystem.size()))
        return;
    // Clamped while still signed, because a negative count cast to size_t would turn huge: -5
    // gives 0, 250000 gives 100000.
    std::size_t size = static_cast<std::size_t>(std::clamp(count, 0, MaxParticleCount));
    ParticleSystemSettings& record = system.EachParticleSystem[recordIndex];
    record.particles.resize(size, Particle{});
    record.vertices.assign(size * 4, ParticleVertex{});
}

void ParticleSystem::StopUnnamedEmitters(ParticleSystem& system)
{
    int count = std::min<int>(system.recordCount, static_cast<int>(system.EachParticleSystem.size()));
    for (int i = 0; i < count; ++i)
    {
        ParticleSystemSettings& record = system.EachParticleSystem[i];
        if (!record.AlwaysActive && record.ParticleEffectName.empty())
            record.emitting = false;
    }
}

void ParticleSystem::LoadParticleFile(ParticleSystem& system, Serializer& reader)
{
    ParticleFileReader fileReader;
    fileReader.Read(system, reader);
}

void ParticleSystem::DeclareFields(FieldTable& fields)
{
    using P = ParticleSystem;
    fields.String("ParticleSystemFile", &P::ParticleSystemFile);
    fields.WrittenWhen<P>([](const P& system) { return system.saveFlag; });
    fields.AfterRead<P>([](P& system) { system.LoadNamedFile(); });
}

void ParticleSystem::LoadNamedFile()
{
    // Without a file name there is nothing to load; an unreadable file was reported by the reader.
    if (ParticleSystemFile.empty())
        return;
    if (!IsPlainFileName(ParticleSystemFile))
    {
        std::fprintf(stderr, "Refused particle file outside the particles folder: %s\n", ParticleSystemFile.c_str());
        return;
    }
    XMLSerializer file(NativePath(ParticleFolder() + ParticleSystemFile));
    if (!file.HasError())
        LoadParticleFile(*this, file);
}

std::string ParticleSystem::ParticleFolder()
{
    const ParticleSystemManager* manager = ParticleSystemManager::Get();
    // Without a manager the non-editor folder is used, so in editor mode the manager must exist
    // before a particle file is loaded.
    return manager && manager->IsEditorMode() ? "..\\Assets\\Particles\\" : ".\\Assets\\Particles\\";
}

bool ParticleSystem::IsDrawable(int recordIndex) const
{
    return alive || EachParticleSystem[recordIndex].AlwaysActive;
}

glm::vec3 ParticleSystem::BillboardCentre() const
{
    ColumnPlacement column;
    const auto& query = GameHooks::Get().columnPlacement;
    // Asked on every call, so a changed placement is followed; if the query fails now, the
    // translation column of the world matrix serves instead.
    if (hasColumn && owner && query && query(*owner, column))
        return column.wallPoint;
    return transform ? glm::vec3(transform->worldMatrix[3]) : glm::vec3(0.0f);
}

BillboardAxes ParticleSystem::QuadAxes(ParticleSystem& system)
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
        system.camera = &graphics->GetCurrentCamera();
    BillboardAxes axes;
    // One set of axes serves all records, and record 0 alone decides through NeedToApplyY how they
    // are built.
    if (system.camera && system.recordCount > 0 && !system.EachParticleSystem.empty())
        axes = ComputeBillboardAxes(system.BillboardCentre(), system.camera->eye, system.camera->up,
                                    system.EachParticleSystem[0].NeedToApplyY);
    return axes;
}

void ParticleSystem::BuildQuads(ParticleSystem& system)
{
    const BillboardAxes axes = QuadAxes(system);
    int count = std::min<int>(system.recordCount, static_cast<int>(system.EachParticleSystem.size()));
    for (int i = 0; i < count; ++i)
        if (system.IsDrawable(i))
            BuildRecordQuads(system.EachParticleSystem[i], axes);
}

void ParticleSystem::SwapReloadedTextures()
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources)
        return;
    int count = std::min<int>(recordCount, static_cast<int>(EachParticleSystem.size()));
    for (int i = 0; i < count; ++i)
    {
        ParticleSystemSettings& record = EachParticleSystem[i];
        if (!record.texture)
            continue;
        // The held pointer is never read: a hot reload may already have deleted it.
        Asset* found = resources->FindAsset(record.textureName);
        if (!found || found == record.texture || found->GetType() != TextureAsset)
            continue;
        auto* fresh = static_cast<Texture*>(found);
        // A default texture is kept until its replacement is uploaded. Any other held texture is
        // replaced at once, uploaded or not, since the old object may be gone. The reference count
        // is untouched, as Terminate releases by name.
        if (fresh->IsUploaded() || !record.holdsDefaultTexture)
        {
            record.texture = fresh;
            record.holdsDefaultTexture = fresh->isDefault;
        }
    }
}
