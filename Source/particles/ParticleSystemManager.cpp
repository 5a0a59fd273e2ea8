#include "particles/ParticleSystemManager.h"

namespace
{
ParticleSystemManager* instance = nullptr;
}

ParticleSystemManager* ParticleSystemManager::Get() { return instance; }

ParticleSystemManager::ParticleSystemManager()
{
    instance = this;
}

ParticleSystemManager::~ParticleSystemManager()
{
    if (instance == this)
        instance = nullptr;
}
