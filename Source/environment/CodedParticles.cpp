/*
 * Builds a particle system and its renderable in code, then fills the system one record at a time.
 * FinishRecord works on whichever record is last, so each record is appended and finished before
 * the next one is appended. Both Add methods go through one helper, which returns null instead of
 * touching a component the object already has.
 */
#include "environment/CodedParticles.h"

#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"

namespace
{
template <class C>
C* AddMade(GameObject* owner, const char* name)
{
    Factory* factory = Factory::Get();
    if (!factory || !owner || owner->has(name))
        return nullptr;
    auto* made = static_cast<C*>(factory->CreateComponent(name));
    if (!made)
        return nullptr;
    if (!owner->AddComponent(name, made))
    {
        // The object did not take the component, so it is destroyed here rather than left without
        // an owner.
        made->Destroy();
        return nullptr;
    }
    return made;
}
}

ParticleSystem* CodedParticles::AddSystem(GameObject* owner)
{
    auto* system = AddMade<ParticleSystem>(owner, "ParticleSystem");
    if (system)
    {
        system->Attach = false;
        system->saveFlag = false;
    }
    return system;
}

ParticleSysRenderable* CodedParticles::AddRenderable(GameObject* owner)
{
    auto* drawer = AddMade<ParticleSysRenderable>(owner, "ParticleSysRenderable");
    if (drawer)
    {
        drawer->VertShader = "ParticleShaderD.vert";
        drawer->FragShader = "ParticleShaderDE.frag";
    }
    return drawer;
}

ParticleSystemSettings& CodedParticles::AppendRecord(ParticleSystem& system)
{
    system.EachParticleSystem.emplace_back();
    ParticleSystemSettings& record = system.EachParticleSystem.back();
    record.emitterKind = ParticleSystemSettings::Coded;
    return record;
}

void CodedParticles::FinishRecord(ParticleSystem& system, int particleCount, const std::string& texture)
{
    // An empty system would give index -1, so a record must have been appended first.
    const int index = static_cast<int>(system.EachParticleSystem.size()) - 1;
    ParticleSystemSettings& record = system.EachParticleSystem[index];
    record.NumberOfParticles = particleCount;
    record.textureName = texture;
    if (ResourcesManager* resources = ResourcesManager::Get())
        record.texture = static_cast<Texture*>(resources->GetAsset(TextureAsset, record.textureName));
    // A record without a texture counts as not holding the default one.
    record.holdsDefaultTexture = record.texture && record.texture->isDefault;
    ParticleSystem::SetParticleCount(index, system, particleCount);
    // Counted only after its particles are sized: finishing the record at index 0 makes the count
    // 1.
    system.recordCount = index + 1;
}
