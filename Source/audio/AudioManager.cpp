#include "audio/AudioManager.h"

#include "core/Engine.h"
#include "objects/Component.h"

#include <glm/geometric.hpp>

namespace
{
AudioManager* instance = nullptr;
}

AudioManager* AudioManager::Get() { return instance; }

namespace
{
// Too short to have a direction: zero, as every vector helper of the engine does.
glm::vec3 NormalizeOrZero(const glm::vec3& v)
{
    const float length = glm::length(v);
    return length < 0.0001f ? glm::vec3(0.0f) : v / length;
}
}

AudioManager::AudioManager()
{
    instance = this;
}

AudioManager::~AudioManager()
{
    if (instance == this)
        instance = nullptr;
}

void AudioManager::Init()
{
    if (!Engine::Get())
        return;
    masterVolume = Engine::Get()->masterVolume;
    musicVolume = Engine::Get()->musicVolume;
    effectsVolume = Engine::Get()->effectsVolume;
}

void AudioManager::Update(float dt)
{
    groupsPaused = Engine::Get() && Engine::Get()->paused;
    for (Component* component : audioComponents)
        component->Update(dt);
}

void AudioManager::SetListener(const glm::vec3& direction, const glm::vec3& position, const glm::vec3& up)
{
    listener.position = position;
    listener.forward = NormalizeOrZero(direction);
    const glm::vec3 side = NormalizeOrZero(glm::cross(up, listener.forward));
    // forward x side is the true up; side x forward would turn the listener upside down and swap left and right.
    listener.up = NormalizeOrZero(glm::cross(listener.forward, side));
}
