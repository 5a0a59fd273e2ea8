#pragma once

#include <string>

class GameObject;

/// The sounds of one object's audio component, found by file name. Every call is harmless when the object,
/// its audio component or the named sound is missing.
class ObjectSounds
{
public:
    explicit ObjectSounds(GameObject* object);

    /// The object carries an audio component.
    bool Available() const;
    void Play(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool IsPaused(const std::string& name) const;
    void Pause(const std::string& name);
    void Resume(const std::string& name);
    void Stop(const std::string& name);
    void SetMaxVolume(const std::string& name, float volume);

private:
    GameObject* object;
};
