#pragma once

#include <glm/vec3.hpp>

/// Placeholder of the audio system: the listener that the camera places every frame.
class AudioManager
{
public:
    AudioManager();
    ~AudioManager();

    static AudioManager* Get();

    /// Places the listener: looking along direction from position, with up.
    void SetListener(const glm::vec3& direction, const glm::vec3& position, const glm::vec3& up);

    glm::vec3 listenerDirection{0.0f};
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerUp{0.0f};
};
