#pragma once

#include "core/ISystem.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Component;

/// Listener 0 of the sound system: where the player hears from.
struct AudioListener
{
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// The sound system. Until a sound device is added it keeps the state the rest of the engine sets:
/// volumes, the paused state of the music and effects groups, and the listener.
class AudioManager : public ISystem
{
public:
    /// The one instance, or null.
    static AudioManager* Get();
    AudioManager();
    ~AudioManager() override;

    /// Copies the master, music and effects volumes from the Engine's options.
    void Init() override;
    /// Pauses or resumes the music and effects groups with the Engine's paused flag, then updates the audio components.
    void Update(float dt) override;
    std::string GetName() const override { return "AudioManager"; }

    /// Places listener 0 at position, with no velocity, facing direction, with up made square to it.
    void SetListener(const glm::vec3& direction, const glm::vec3& position, const glm::vec3& up);

    const AudioListener& GetListener() const { return listener; }
    bool GroupsPaused() const { return groupsPaused; }

    float masterVolume = 0.8f;
    float musicVolume = 0.8f;
    float effectsVolume = 0.8f;
    std::vector<Component*> audioComponents;

private:
    AudioListener listener;
    bool groupsPaused = false;
};

