#pragma once

#include "core/ISystem.h"

#include <string>

/// The particle system: updates every particle component.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class ParticleSystemManager : public ISystem
{
public:
    /// The one instance, or null.
    static ParticleSystemManager* Get();
    ParticleSystemManager();
    ~ParticleSystemManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "ParticleSystemManager"; }
};

