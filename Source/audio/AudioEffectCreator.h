#pragma once

class AudioEffect;

/// Makes audio effects of one class by name (AudioManager::CreateAudioEffect).
class AudioEffectCreator
{
public:
    virtual ~AudioEffectCreator() = default;
    virtual AudioEffect* Create() = 0;
};

/// The creator of effect class T.
template <class T>
class AudioEffectCreatorType : public AudioEffectCreator
{
public:
    AudioEffect* Create() override { return new T(); }
};
