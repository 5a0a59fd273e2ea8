#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>

class Serializer;

/// Typed reads of the element the reader stands on, in the value forms of the object files.
class ComponentFields
{
public:
    /// Calls the handler with each child element's name, in file order; nothing without children.
    static void ForEachChild(Serializer& reader, const std::function<void(const std::string&)>& handler);
    /// The "string" attribute; unchanged when absent.
    static void ReadString(Serializer& reader, std::string& value);
    /// The "float" attribute.
    static void ReadFloat(Serializer& reader, float& value);
    /// The "int" attribute.
    static void ReadInt(Serializer& reader, int& value);
    /// The "bool" attribute: false only for the exact text "0"; unchanged when absent.
    static void ReadBool(Serializer& reader, bool& value);
    /// Attributes "X", "Y", "Z".
    static void ReadVec3(Serializer& reader, glm::vec3& value);
    /// Attributes "X", "Y", "Z", "W".
    static void ReadVec4(Serializer& reader, glm::vec4& value);
};
