#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "objects/ComponentCreatorType.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleSystem.h"

#include <memory>

/// A component of class T from its pool, as the Factory makes it; a pool registry must be alive
/// until the component is destroyed.
template <class T>
T* MakePooled()
{
    return static_cast<T*>(ComponentCreatorType<T>().Create());
}

/// Owns a particle system built in code, the way gameplay builders do, and terminates it at the end.
struct CodeBuiltSystem
{
    std::unique_ptr<ParticleSystem> system = std::make_unique<ParticleSystem>();

    ~CodeBuiltSystem() { system->Terminate(); }

    /// Appends an emitting record of count particles with the emitter (may be null).
    ParticleSystemSettings& AddRecord(int count, ParticleEmitter* emitter = nullptr)
    {
        system->EachParticleSystem.emplace_back();
        ParticleSystemSettings& record = system->EachParticleSystem.back();
        record.emitterKind = ParticleSystemSettings::Coded;
        record.m_pParticleEmitter = emitter;
        record.emitting = true;
        record.EmitConstParticles = true;
        record.NumberOfParticles = count;
        ParticleSystem::SetParticleCount(system->recordCount, *system, count);
        ++system->recordCount;
        return system->EachParticleSystem.back();
    }

    ParticleSystemSettings& Record(int index) { return system->EachParticleSystem[index]; }
};
