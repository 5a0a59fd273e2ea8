/*
 * Makes the two particle components creatable by name and passes each update on to the systems
 * that have joined the list, which it does not own.
 */
#include "particles/ParticleSystemManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"

#include <algorithm>

ParticleSystemManager* ParticleSystemManager::instance = nullptr;

namespace
{
template <typename T>
void RegisterCreator(Factory& factory, const char* name)
{
    // The factory keeps the creator only if it accepts the name; otherwise it is still ours to
    // delete.
    auto* creator = new ComponentCreatorType<T>();
    if (!factory.AddComponentCreator(name, creator))
        delete creator;   // a creator of that name exists already
}
}

ParticleSystemManager::ParticleSystemManager(bool editorMode) : editorMode(editorMode)
{
    instance = this;
    if (Factory* factory = Factory::Get())
    {
        RegisterCreator<ParticleSystem>(*factory, "ParticleSystem");
        RegisterCreator<ParticleSysRenderable>(*factory, "ParticleSysRenderable");
    }
}

ParticleSystemManager::~ParticleSystemManager()
{
    systems.clear();
    // A newer manager may have taken over the pointer, and then it must stay.
    if (instance == this)
        instance = nullptr;
}

ParticleSystemManager* ParticleSystemManager::Get()
{
    return instance;
}

void ParticleSystemManager::Update(float dt)
{
    // Systems must not join or leave during this loop, as that would invalidate its iterators.
    for (ParticleSystem* system : systems)
        system->Update(dt);
}

void ParticleSystemManager::AddParticleSystem(ParticleSystem* system)
{
    systems.push_back(system);
}

void ParticleSystemManager::RemoveParticleSystem(ParticleSystem* system)
{
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}
