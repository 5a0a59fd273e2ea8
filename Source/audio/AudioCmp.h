#pragma once

#include "objects/PooledComponent.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

class Sound;

/// The sounds of one object, keyed by file name. Joins the AudioManager at Init (which plays the auto-play
/// sounds) and is updated by it every frame on the update thread.
class AudioCmp : public PooledComponent<AudioCmp>
{
public:
    static constexpr const char* TypeName = "AudioCmp";

    AudioCmp();
    ~AudioCmp() override;

    /// Joins the AudioManager's list and plays every AutoPlay sound whose file has loaded.
    void Init() override;
    /// Clears every sound, gives back each asset reference and leaves the list.
    void Terminate() override;
    /// Swaps in loaded assets (starting AutoPlay sounds), then updates every sound in name order.
    void Update(float dt) override;
    /// Reads the "Sound" elements; starts nothing.
    void Deserialize(Serializer& reader) override;
    /// Writes one "Sound" element per sound.
    void Serialize(Deserializer& writer) override;
    /// "Audio#audioVolume#v#" then "Sound#name#N#volume#V#autoplay#A#loop#L#type#T#" per sound.
    std::string GetEditorText() override;

    /// The sound stored under that exact name, or null.
    Sound* GetSound(const char* name);
    /// Applies an editor text from index on; creates the sounds it names that are missing.
    void ApplyEditorText(const std::string& text, std::size_t index);
    /// Creates a sound under the name (requesting its asset), replacing one of that name.
    Sound* AddSound(const std::string& name);

    std::map<std::string, std::unique_ptr<Sound>> Sounds;
    /// Kept only for the editor text.
    float volume = 1.0f;

private:
    void ReadSound(Serializer& reader);
    void ReleaseSounds();
    bool joined = false;
};
