/*
 * Converts a tween's settings to and from two outside forms, the level-file element and the
 * "#"-separated editor text. Reading a file walks the child elements and passes each tag to one
 * dispatcher, so an absent element leaves its field as it was. Writing runs through the fields
 * from last to first, because a new element lands in front of its siblings. The editor text names
 * each value by a key, and path nodes parse their own part of that same text. Reading a file does
 * not start the tween; TweenCmp::Init does that for the tweens in its list.
 */
#include "tweens/Tween.h"

#include "core/Conversions.h"
#include "objects/Deserializer.h"
#include "objects/Serializer.h"
#include "tweens/EditorTokens.h"
#include "tweens/PathNode.h"
#include "tweens/TweenManager.h"

#include <iterator>

namespace
{
// The level-file element of each amount key, in writing order.
const std::pair<const char*, const char*> AmountElements[8] = {
    {"AmountX", "x"}, {"AmountY", "y"}, {"AmountZ", "z"}, {"AmountW", "w"},
    {"AmountR", "r"}, {"AmountG", "g"}, {"AmountB", "b"}, {"AmountA", "a"}};

// Null, meaning no hook, comes back for an unknown name and also when no TweenManager exists, so
// the manager has to be made before tweens are read.
TweenCallback CallbackNamed(Serializer& reader)
{
    std::string name;
    reader.ReadString(name);
    TweenManager* manager = TweenManager::Get();
    return manager ? manager->FindCallback(name) : nullptr;
}

// Null tells ReadElement that the tag is not an amount, and its chain goes on to the later tags.
const char* AmountKeyOf(const std::string& element)
{
    for (const auto& [name, key] : AmountElements)
        if (element == name)
            return key;
    return nullptr;
}

void WriteIntChild(Deserializer& writer, const char* name, int value)
{
    writer.BeginElement(name);
    writer.WriteInt(value);
    writer.EndElement();
}

void WriteFloatChild(Deserializer& writer, const char* name, float value)
{
    writer.BeginElement(name);
    writer.WriteFloat(value);
    writer.EndElement();
}
}

void Tween::Deserialize(Serializer& reader)
{
    // Leave pairs with a successful EnterChildren, so this exit must skip it.
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        ReadElement(reader, tag);
    } while (reader.Next());
    reader.Leave();
}

// Amounts[key] creates the entry, so only amounts present in the file get a key: with AmountY
// alone the map holds just "y", and Serialize writes back just that one. Unknown tags are ignored.
void Tween::ReadElement(Serializer& reader, const std::string& tag)
{
    if (tag == "Name")
        reader.ReadString(Name);
    else if (tag == "TweenType")
        reader.ReadInt(TweenType);
    else if (const char* key = AmountKeyOf(tag))
        reader.ReadFloat(Amounts[key]);
    else if (tag == "LoopType")
        reader.ReadInt(LoopType);
    else if (tag == "EaseType")
        reader.ReadInt(EaseType);
    else if (tag == "Duration")
        reader.ReadFloat(Duration);
    else if (tag == "OnUpdate")
        OnUpdate = CallbackNamed(reader);
    else if (tag == "OnComplete")
        OnComplete = CallbackNamed(reader);
    else if (tag == "OnStart")
        OnStart = CallbackNamed(reader);
    else if (tag == "ReturnToStartPoint")
        reader.ReadBool(ReturnToStartPoint);
    else if (tag == "PathNode")
    {
        // Nodes get their index from AddPathNode in reading order. The tween owns the node from
        // then on and deletes it in its destructor.
        auto* node = new PathNode();
        node->Deserialize(reader);
        AddPathNode(node);
    }
}

// Relies on those types being contiguous: 8 (Path) is written, 11 (QuatFromIdentity) is not. A new
// caller-bound type numbered outside 9 to 13 needs its own test here.
bool Tween::IsWritten() const
{
    // Bound code variables cannot come back from a file: the value and additive types are not written.
    return TweenType < TweenType::ValueBy || TweenType > TweenType::AddTo;
}

void Tween::Serialize(Deserializer& writer) const
{
    if (!IsWritten())
        return;
    writer.BeginElement("Tween");
    // Written first and backwards, the nodes end up behind the other fields and in index order, so
    // reading numbers them the same way again.
    for (auto node = Nodes.rbegin(); node != Nodes.rend(); ++node)
        (*node)->Serialize(writer);
    writer.BeginElement("ReturnToStartPoint");
    writer.WriteBool(ReturnToStartPoint);
    writer.EndElement();
    WriteFloatChild(writer, "Duration", Duration);
    WriteIntChild(writer, "EaseType", EaseType);
    WriteIntChild(writer, "LoopType", LoopType);
    for (auto element = std::rbegin(AmountElements); element != std::rend(AmountElements); ++element)
    {
        auto amount = Amounts.find(element->second);
        if (amount != Amounts.end())
            WriteFloatChild(writer, element->first, amount->second);
    }
    WriteIntChild(writer, "TweenType", TweenType);
    writer.BeginElement("Name");
    writer.WriteString(Name);
    writer.EndElement();
    writer.EndElement();
}

std::string Tween::GetEditorText() const
{
    std::string text = "Tw#" + UIntToString(Id) + "#name#" + Name + "#type#" + IntToString(TweenType) + "#";
    // "-" marks an absent amount, which differs from 0: with only x set, the rest goes out as
    // "y#-#z#-#", and ParseEditorText then adds no key for y or z.
    for (const char* key : {"x", "y", "z"})
    {
        auto amount = Amounts.find(key);
        text += std::string(key) + "#" + (amount == Amounts.end() ? "-" : FloatToString(amount->second)) + "#";
    }
    text += "looptype#" + IntToString(LoopType) + "#easetype#" + IntToString(EaseType) + "#duration#" +
            FloatToString(Duration) + "#returnToStartPoint#" + (ReturnToStartPoint ? "1" : "0") + "#";
    for (const PathNode* node : Nodes)
        text += node->GetEditorText();
    return text + "EndTw";
}

void Tween::ParseEditorText(const std::string& body)
{
    // Each branch must take exactly the tokens that belong to its key, or a value would be read as
    // the next key.
    EditorTokens tokens(body, 0);
    while (!tokens.AtEnd())
    {
        const std::string key = tokens.Next();
        if (key == "name")
            Name = tokens.Next();
        else if (key == "type")
            StringToInt(tokens.Next(), TweenType);
        else if (key == "x" || key == "y" || key == "z")
        {
            const std::string value = tokens.Next();
            if (value != "-")
                StringToFloat(value, Amounts[key]);
        }
        else if (key == "looptype")
            StringToInt(tokens.Next(), LoopType);
        else if (key == "easetype")
            StringToInt(tokens.Next(), EaseType);
        else if (key == "duration")
            StringToFloat(tokens.Next(), Duration);
        else if (key == "returnToStartPoint")
            ReturnToStartPoint = tokens.Next() == "1";
        else if (key == "Node")
            ParseNodeText(body, tokens);
    }
}

void Tween::ParseNodeText(const std::string& body, EditorTokens& tokens)
{
    int index = -1;
    StringToInt(tokens.Next(), index);
    for (PathNode* node : Nodes)
        if (node->index == index)
        {
            // The node reads from the same body and returns the offset where its part ends;
            // seeking there lets ParseEditorText go on with the key after the node.
            const int after = node->ParseEditorText(body, static_cast<int>(tokens.Position()));
            tokens.Seek(static_cast<std::size_t>(after));
            return;
        }
}
