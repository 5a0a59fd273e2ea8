#include "audio/AudioManager.h"

namespace
{
AudioManager* audioInstance = nullptr;
}

AudioManager::AudioManager()
{
    audioInstance = this;
}

AudioManager::~AudioManager()
{
    if (audioInstance == this)
        audioInstance = nullptr;
}

AudioManager* AudioManager::Get()
{
    return audioInstance;
}

void AudioManager::SetListener(const glm::vec3& direction, const glm::vec3& position, const glm::vec3& up)
{
    listenerDirection = direction;
    listenerPosition = position;
    listenerUp = up;
}
