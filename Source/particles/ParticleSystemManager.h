#pragma once

#include "core/ISystem.h"

#include <string>
#include <vector>

class ParticleSystem;

/// Keeps the live particle systems and updates them once per frame on the update thread.
class ParticleSystemManager : public ISystem
{
public:
    /// Sets the process-wide pointer and registers the "ParticleSystem" and "ParticleSysRenderable" creators.
    explicit ParticleSystemManager(bool editorMode = false);
    bool IsEditorMode() const { return editorMode; }
    ~ParticleSystemManager() override;
    /// The one manager, or null.
    static ParticleSystemManager* Get();

    /// Updates every listed system in join order.
    void Update(float dt) override;
    std::string GetName() const override { return "ParticleSystemManager"; }

    /// Appends a system (its Init, during the Factory update).
    void AddParticleSystem(ParticleSystem* system);
    /// Removes a system (its destructor).
    void RemoveParticleSystem(ParticleSystem* system);
    /// The live systems in join order.
    const std::vector<ParticleSystem*>& GetSystems() const { return systems; }

private:
    const bool editorMode;
    std::vector<ParticleSystem*> systems;
    static ParticleSystemManager* instance;
};
