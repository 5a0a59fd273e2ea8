/*
 * Stores a path point in two forms: as elements in a file and as "#"-separated editor text. In the
 * element form the Serializer is the side that is read from and the Deserializer the side written
 * to. The editor text holds the rotation in degrees, so it is converted in both directions.
 */
#include "tweens/PathNode.h"

#include "core/Conversions.h"
#include "core/VectorHelpers.h"
#include "objects/Deserializer.h"
#include "objects/Serializer.h"
#include "tweens/EditorTokens.h"

#include <glm/gtc/quaternion.hpp>

void PathNode::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag == "Transform")
            transform.Deserialize(reader);
        else if (tag == "Duration")
            reader.ReadFloat(Duration);
    } while (reader.Next());
    // Pairs with EnterChildren, which returned true; without it the reader would stay among this
    // node's children.
    reader.Leave();
}

void PathNode::Serialize(Deserializer& writer) const
{
    // Each element goes in as the first child of the current one, so the last written comes first.
    writer.BeginElement("PathNode");
    writer.BeginElement("Duration");
    writer.WriteFloat(Duration);
    writer.EndElement();
    Transform copy;
    copy.position = transform.position;
    copy.scale = transform.scale;
    copy.rotation = transform.rotation;
    copy.Serialize(writer);
    writer.EndElement();
}

std::string PathNode::GetEditorText() const
{
    std::string text = "Node#" + UIntToString(static_cast<unsigned>(index)) + "#pos#";
    for (float value : {transform.position.x, transform.position.y, transform.position.z})
        text += FloatToString(value) + "#";
    text += "sca#";
    for (float value : {transform.scale.x, transform.scale.y, transform.scale.z})
        text += FloatToString(value) + "#";
    text += "rot#";
    const glm::vec3 degrees = glm::degrees(glm::eulerAngles(transform.rotation));
    for (float value : {degrees.x, degrees.y, degrees.z})
        text += FloatToString(value) + "#";
    return text + "nodeDuration#" + FloatToString(Duration) + "#";
}

namespace
{
// Reads the key's values when the next token is the key; otherwise reads nothing.
bool ReadKey(EditorTokens& tokens, const char* key, float* values, int count)
{
    // The values must be consecutive floats in memory, as with x, y and z of a vector. A text that
    // ends early leaves the remaining ones unchanged.
    if (tokens.Peek() != key)
        return false;
    tokens.Next();
    for (int i = 0; i < count && !tokens.AtEnd(); ++i)
        StringToFloat(tokens.Next(), values[i]);
    return true;
}
}

// The index has to point at the first key, past the node's header: in "Node#0#pos#1#" that is 7.
int PathNode::ParseEditorText(const std::string& text, int index)
{
    if (index < 0)
        return index;
    EditorTokens tokens(text, static_cast<std::size_t>(index));
    ReadKey(tokens, "pos", &transform.position.x, 3);
    ReadKey(tokens, "sca", &transform.scale.x, 3);
    glm::vec3 degrees(0.0f);
    // Converted only when the key was there, or the zero degrees would overwrite the existing
    // rotation.
    if (ReadKey(tokens, "rot", &degrees.x, 3))
        transform.rotation = EulerDegreesToQuat(degrees);
    ReadKey(tokens, "nodeDuration", &Duration, 1);
    return static_cast<int>(tokens.Position());
}
