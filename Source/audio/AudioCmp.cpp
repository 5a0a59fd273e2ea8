/*
 * Keeps one object's sounds in a map by name and takes them through loading, playing, saving and
 * editing. Deserialize and ApplyEditorText fill the map, Init joins the AudioManager, and Update
 * picks up assets that arrive later. An AutoPlay sound is thus started by Init if its file is
 * loaded by then, otherwise by Update. A sound with an asset holds a reference in the
 * ResourcesManager, which has to be given back when the sound is replaced or released.
 */
#include "audio/AudioCmp.h"

#include "audio/AudioEffect.h"
#include "audio/AudioManager.h"
#include "audio/Sound.h"
#include "core/Conversions.h"
#include "objects/ComponentFields.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"

AudioCmp::AudioCmp() = default;

// Defined here because the header only forward-declares Sound, and the map's unique_ptr needs the
// full class to delete it. Leaving the manager's list and returning the assets is the work of
// Terminate, not of the destructor.
AudioCmp::~AudioCmp() = default;

void AudioCmp::Init()
{
    // The flag keeps a second Init from listing this component twice, which would update its
    // sounds twice a frame. With no manager it stays false, so a later Init can still join.
    if (AudioManager* audio = AudioManager::Get(); audio && !joined)
    {
        audio->AddAudioComponent(this);
        joined = true;
    }
    for (auto& [name, sound] : Sounds)
        if (sound->AutoPlay && sound->HasLoadedAsset())
            sound->Play();
}

void AudioCmp::Terminate()
{
    ReleaseSounds();
    if (AudioManager* audio = AudioManager::Get(); audio && joined)
        audio->RemoveAudioComponent(this);
    // Reset even when the manager is already gone, so that the component can join again at the
    // next Init.
    joined = false;
}

void AudioCmp::ReleaseSounds()
{
    ResourcesManager* resources = ResourcesManager::Get();
    for (auto& [name, sound] : Sounds)
    {
        // Clear comes first, while the asset is still held. The sounds stay in the map, and with
        // their asset pointer null a second pass gives no reference back twice.
        sound->Clear();
        if (resources && sound->asset)
            resources->ReleaseAsset(name);
        // The reference is given back: the asset may be unloaded from now on.
        sound->asset = nullptr;
    }
}

void AudioCmp::Update(float)
{
    for (auto& [name, sound] : Sounds)
    {
        // Evaluated left to right: RefreshAsset runs only for a sound that still waits for its
        // asset, and Play only if that refresh succeeds.
        if (sound->AssetNeedsLookup() && sound->RefreshAsset() && sound->AutoPlay)
            sound->Play();
        sound->Update();
    }
}

Sound* AudioCmp::GetSound(const char* name)
{
    // The lookup builds a std::string from the pointer, which is undefined for null.
    if (!name)
        return nullptr;
    const auto found = Sounds.find(name);
    return found == Sounds.end() ? nullptr : found->second.get();
}

Sound* AudioCmp::AddSound(const std::string& name)
{
    // The new sound is made before the old one's reference is released, so when a name is replaced
    // its asset is not without a holder in between.
    auto sound = std::make_unique<Sound>(this, name);
    // Taken before the move below empties the unique_ptr. The map keeps ownership, so the pointer
    // is good until the sound is replaced or the component destroyed.
    Sound* added = sound.get();
    auto& slot = Sounds[name];
    // The sound it replaces asked for a reference of its own.
    if (slot && slot->asset)
        if (ResourcesManager* resources = ResourcesManager::Get())
            resources->ReleaseAsset(name);
    slot = std::move(sound);
    return added;
}

namespace
{
// Looks at the first child only, which must be "Type"; the effect then reads its own elements from
// there. An effect with another first child is skipped.
void ReadEffect(Serializer& reader, Sound& sound)
{
    if (!reader.EnterChildren())
        return;
    std::string tag, effectName;
    reader.GetElementName(tag);
    if (tag == "Type")
        ComponentFields::ReadString(reader, effectName);
    AudioManager* audio = AudioManager::Get();
    // The first effect of a name wins. The test comes before the creation, so a duplicate
    // allocates nothing.
    if (tag == "Type" && audio && !sound.Effects.count(effectName))
        if (AudioEffect* effect = audio->CreateAudioEffect(effectName))
        {
            effect->Deserialize(reader);
            sound.Effects[effectName].reset(effect);
        }
    // Balances EnterChildren on the skipped paths too, or the caller's walk would go on at the
    // wrong depth.
    reader.Leave();
}
}

void AudioCmp::ReadSound(Serializer& reader)
{
    // The sound is made by its "Name", which comes first, and stored after its last field.
    std::unique_ptr<Sound> sound;
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        if (tag == "Name" && !sound)
        {
            std::string name;
            ComponentFields::ReadString(reader, name);
            sound = std::make_unique<Sound>(this, name);
            return;
        }
        // Fields ahead of "Name" are dropped, as there is no sound yet to take them.
        if (!sound)
            return;
        if (tag == "MaxVolume")
        {
            float value = 1.0f;
            ComponentFields::ReadFloat(reader, value);
            // Out-of-range values become full volume and are not moved to the nearest limit: 1.5
            // gives 1, and so does -0.2.
            sound->MaxVolume = (value > 1.0f || value < 0.0f) ? 1.0f : value;
        }
        else if (tag == "AutoPlay")
            ComponentFields::ReadBool(reader, sound->AutoPlay);
        else if (tag == "Loop")
            ComponentFields::ReadInt(reader, sound->Loop);
        else if (tag == "Type")
            ComponentFields::ReadInt(reader, sound->Type);
        else if (tag == "Effect")
            ReadEffect(reader, *sound);
    });
    if (!sound)
        return;
    const std::string name = sound->Name;
    // If two elements carry the same name, the later one replaces the earlier, whose reference is
    // returned first.
    auto& slot = Sounds[name];
    if (slot && slot->asset)
        if (ResourcesManager* resources = ResourcesManager::Get())
            resources->ReleaseAsset(name);
    slot = std::move(sound);
}

void AudioCmp::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        if (tag == "Sound")
            ReadSound(reader);
    });
}

namespace
{
void WriteField(Deserializer& writer, bool first, const char* element, const char* attribute, const std::string& value)
{
    // The first field opens a level below the current element and the others line up beside it, so
    // a single EndElement closes the whole row.
    if (first)
        writer.BeginElement(element);
    else
        writer.AddSiblingElement(element);
    writer.WriteStringAttribute(attribute, value);
}

void WriteSound(Deserializer& writer, Sound& sound)
{
    // Must stay the first field, since ReadSound ignores whatever precedes the name.
    WriteField(writer, true, "Name", "string", sound.Name);
    writer.AddSiblingElement("MaxVolume");
    writer.WriteFloatAttribute("float", sound.MaxVolume);
    WriteField(writer, false, "AutoPlay", "bool", sound.AutoPlay ? "1" : "0");
    writer.AddSiblingElement("Loop");
    writer.WriteIntAttribute("int", sound.Loop);
    writer.AddSiblingElement("Type");
    writer.WriteIntAttribute("int", sound.Type);
    for (auto& [name, effect] : sound.Effects)
    {
        writer.AddSiblingElement("Effect");
        WriteField(writer, true, "Type", "string", name);
        effect->Serialize(writer);
        writer.EndElement();
    }
    writer.EndElement();
}
}

void AudioCmp::Serialize(Deserializer& writer)
{
    writer.BeginElement("AudioCmp");
    bool first = true;
    for (auto& [name, sound] : Sounds)
    {
        if (first)
            writer.BeginElement("Sound");
        else
            writer.AddSiblingElement("Sound");
        first = false;
        WriteSound(writer, *sound);
    }
    // Without sounds no "Sound" element was opened, and this extra EndElement would close
    // "AudioCmp" too early.
    if (!first)
        writer.EndElement();
    writer.EndElement();
}

std::string AudioCmp::GetEditorText()
{
    std::string text = "Audio#audioVolume#" + FloatToString(volume) + "#";
    for (auto& [name, sound] : Sounds)
        text += "Sound#name#" + sound->Name + "#volume#" + FloatToString(sound->MaxVolume) + "#autoplay#" +
                (sound->AutoPlay ? "1" : "0") + "#loop#" + IntToString(sound->Loop) + "#type#" +
                IntToString(sound->Type) + "#";
    return text;
}

void AudioCmp::ApplyEditorText(const std::string& text, std::size_t index)
{
    int at = static_cast<int>(index);
    std::string token;
    // One token at a time; false once the text is used up.
    const auto next = [&]() {
        // A negative position counts as the end of the text, as does one past the last character.
        if (at < 0 || static_cast<std::size_t>(at) >= text.size())
            return false;
        at = GetNextToken(at, token, text, "#");
        return true;
    };
    // Tokens that match neither word, such as the leading "Audio", are passed over one at a time.
    while (next())
    {
        if (token == "audioVolume")
        {
            if (next())
                StringToFloat(token, volume);
        }
        else if (token == "Sound")
        {
            // Two steps: in "Sound#name#a.wav#" the first lands on the key "name", the second on
            // "a.wav".
            if (!next() || !next())
                return;
            Sound* sound = GetSound(token.c_str());
            if (!sound)
                sound = AddSound(token);
            // Four pairs match the four that GetEditorText writes after the name; they may come in
            // any order. If the text ends early, the values already applied stay.
            for (int pair = 0; pair < 4; ++pair)
            {
                if (!next())
                    return;
                // Copied because the next call overwrites token with the value.
                const std::string key = token;
                if (!next())
                    return;
                if (key == "volume")
                    StringToFloat(token, sound->MaxVolume);
                else if (key == "autoplay")
                {
                    int value = sound->AutoPlay ? 1 : 0;
                    StringToInt(token, value);
                    sound->AutoPlay = value != 0;
                }
                else if (key == "loop")
                    StringToInt(token, sound->Loop);
                else if (key == "type")
                    StringToInt(token, sound->Type);
            }
        }
    }
}
