#pragma once

// The player's world and the particle systems, for set pieces that build their own particles.

#include "particles/ParticleSystemManager.h"
#include "player/PlayerWorld.h"

#include <memory>

class EnvironmentWorld : public PlayerWorld
{
public:
    explicit EnvironmentWorld(bool withGL = true) : PlayerWorld(withGL) {}
    ~EnvironmentWorld()
    {
        // The objects go before the particle manager that their systems report to.
        objects.factory->DestroyAllGameObjects();
        objects.factory->Update(0.0f);
    }
    std::unique_ptr<ParticleSystemManager> particleSystems = std::make_unique<ParticleSystemManager>();
};
