#pragma once

#include <string>

class Deserializer;
class Serializer;
class Voice;

/// A per-voice sound effect. Prototypes (voice null) live in a Sound; each voice gets a NewInstance.
class AudioEffect
{
public:
    virtual ~AudioEffect() = default;
    /// Makes the effect act on its voice's channel; runs once when the voice starts.
    virtual void Apply() = 0;
    virtual void Terminate() {}
    virtual void Destroy() {}
    virtual void Update(float) {}
    /// Reads the effect's own elements; the reader stands on the effect's "Type" element.
    virtual void Deserialize(Serializer& reader) = 0;
    /// Writes the effect's own elements after its "Type".
    virtual void Serialize(Deserializer& writer) = 0;
    /// A copy with the same settings and no voice.
    virtual AudioEffect* NewInstance() = 0;
    virtual const char* GetTypeName() const = 0;
    virtual std::string GetEditorText() { return ""; }
    virtual void SetEditorText(std::string) {}

    Voice* voice = nullptr;
};
