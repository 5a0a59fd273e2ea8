#include "particles/ParticleSystemManager.h"

ParticleSystemManager* gParticleSystemManager = nullptr;

ParticleSystemManager::ParticleSystemManager()
{
    gParticleSystemManager = this;
}

ParticleSystemManager::~ParticleSystemManager()
{
    if (gParticleSystemManager == this)
        gParticleSystemManager = nullptr;
}
