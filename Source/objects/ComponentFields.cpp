/*
 * Reads typed values from the reader's current element, and walks child elements by handing each
 * name to a handler that can call those reads.
 */
#include "objects/ComponentFields.h"

#include "objects/Serializer.h"

// The handler may enter the child's own children but must come back to the child, because Next
// continues from wherever the reader stands.
void ComponentFields::ForEachChild(Serializer& reader, const std::function<void(const std::string&)>& handler)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        handler(tag);
    } while (reader.Next());
    reader.Leave();
}

void ComponentFields::ReadString(Serializer& reader, std::string& value) { reader.ReadStringAttribute("string", value); }

void ComponentFields::ReadFloat(Serializer& reader, float& value) { reader.ReadFloatAttribute("float", value); }

void ComponentFields::ReadInt(Serializer& reader, int& value) { reader.ReadIntAttribute("int", value); }

void ComponentFields::ReadBool(Serializer& reader, bool& value)
{
    // Anything but "0" counts as true, so even the text "false" gives true.
    std::string text;
    if (reader.ReadStringAttribute("bool", text))
        value = text != "0";
}

void ComponentFields::ReadVec3(Serializer& reader, glm::vec3& value)
{
    reader.ReadFloatAttribute("X", value.x);
    reader.ReadFloatAttribute("Y", value.y);
    reader.ReadFloatAttribute("Z", value.z);
}

void ComponentFields::ReadVec4(Serializer& reader, glm::vec4& value)
{
    // The old w is carried over, so ReadFloatAttribute starts from the caller's value.
    glm::vec3 xyz(value);
    ReadVec3(reader, xyz);
    value = glm::vec4(xyz, value.w);
    reader.ReadFloatAttribute("W", value.w);
}
