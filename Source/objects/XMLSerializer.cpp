/*
 * Reads an XML file by keeping the path of entered elements on a stack whose top is the cursor.
 * Entering pushes, leaving pops, and stepping to a sibling replaces the top, so each successful
 * enter needs one leave to return to the same level. The top may be null, and the stack may be
 * empty after a failed load; the readers then behave as if the attribute were missing. How a
 * missing value is treated differs between them, some setting a default and others keeping what
 * the caller had.
 */
#include "objects/XMLSerializer.h"

#include "objects/XMLNumbers.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <cstring>

XMLSerializer::XMLSerializer(const std::string& filePath, Start start) : path(filePath)
{
    if (document.LoadFile(NativePath(filePath).c_str()) != tinyxml2::XML_SUCCESS)
    {
        loadFailed = true;
        ShowMessageBox("TinyXML2 ERROR", "TinyXML2 found an error reading the file " + filePath, MessageBoxIcon::Error);
        // The stack stays empty here, so Current returns null from now on.
        return;
    }
    root = document.FirstChildElement();
    if (!root)
        return;
    stack.push_back(root);
    // The root stays beneath its first child, so one Leave returns to it. A root without child
    // elements pushes null, which keeps the depth the same.
    if (start == Start::InsideRoot)
        stack.push_back(root->FirstChildElement());
}

tinyxml2::XMLElement* XMLSerializer::Current() const { return stack.empty() ? nullptr : stack.back(); }

const char* XMLSerializer::Attribute(const char* name) const
{
    // Null stands both for no element and for an absent attribute, and the number parsers accept
    // it as a failure.
    tinyxml2::XMLElement* element = Current();
    return element ? element->Attribute(name) : nullptr;
}

bool XMLSerializer::GetElementName(std::string& name)
{
    tinyxml2::XMLElement* element = Current();
    name = element ? element->Name() : "";
    return false;
}

bool XMLSerializer::GetNameAttribute(std::string& name)
{
    const char* text = Attribute("name");
    name = text ? text : "";
    return false;
}

bool XMLSerializer::EnterChildren()
{
    tinyxml2::XMLElement* element = Current();
    tinyxml2::XMLElement* child = element ? element->FirstChildElement() : nullptr;
    // Nothing is pushed on failure, so call Leave only after a true result.
    if (!child)
        return false;
    stack.push_back(child);
    return true;
}

void XMLSerializer::Leave()
{
    if (!stack.empty())
        stack.pop_back();
}

bool XMLSerializer::Next()
{
    tinyxml2::XMLElement* element = Current();
    tinyxml2::XMLElement* sibling = element ? element->NextSiblingElement() : nullptr;
    if (!sibling)
        return false;
    // Replacing the top keeps the depth unchanged, so a single Leave ends the level however many
    // siblings were visited. On the last sibling the cursor stays there.
    stack.back() = sibling;
    return true;
}

void XMLSerializer::LeaveChild() { Leave(); }

bool XMLSerializer::EnterChild(const std::string& elementName)
{
    tinyxml2::XMLElement* element = Current();
    // Pushes even when the child is missing, so LeaveChild must follow every call. While null is
    // on top, Next and EnterChildren fail and reads find no attribute.
    stack.push_back(element ? element->FirstChildElement(elementName.c_str()) : nullptr);
    return false;
}

bool XMLSerializer::ReadBoolAttribute(const std::string& attribute, bool& value)
{
    const char* text = Attribute(attribute);
    value = !text || std::strcmp(text, "true") == 0;
    return text != nullptr;
}

bool XMLSerializer::ReadCharAttribute(const std::string&, char&) { return false; }

bool XMLSerializer::ReadIntAttribute(const std::string& attribute, int& value)
{
    // A missing or unreadable number leaves value unchanged, unlike ReadInt, which sets it to 0.
    return XMLNumbers::ParseInt(Attribute(attribute), value);
}

bool XMLSerializer::ReadStringAttribute(const std::string& attribute, std::string& value)
{
    const char* text = Attribute(attribute);
    // A missing attribute leaves the caller's text in place, so a default set beforehand survives;
    // ReadString inherits this.
    if (text)
        value = text;
    return text != nullptr;
}

bool XMLSerializer::ReadFloatAttribute(const std::string& attribute, float& value)
{
    if (!XMLNumbers::ParseFloat(Attribute(attribute), value))
        value = 0.0f;
    return false;
}

namespace
{
/// The named float attributes of an element in one walk over its attributes: each takes the first
/// attribute of its name, and 0 when there is none or its text is not a number.
template <std::size_t N>
void ReadFloatAttributes(const tinyxml2::XMLElement* element, const char* const (&names)[N], float* const (&values)[N])
{
    bool found[N] = {};
    // Counts the names still to be found, so the walk ends early once all have been seen.
    std::size_t left = N;
    for (const tinyxml2::XMLAttribute* attribute = element ? element->FirstAttribute() : nullptr; attribute && left;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        for (std::size_t i = 0; i < N; ++i)
            if (!found[i] && std::strcmp(name, names[i]) == 0)
            {
                found[i] = true;
                --left;
                // ParseFloat does not touch its target on failure, so the zero has to be stored
                // here.
                if (!XMLNumbers::ParseFloat(attribute->Value(), *values[i]))
                    *values[i] = 0.0f;
                break;
            }
    }
    // Names never met get their zero now: for "X", "Y" and "Z", an element with X="1" and Z="3"
    // gives 1, 0, 3.
    for (std::size_t i = 0; i < N; ++i)
        if (!found[i])
            *values[i] = 0.0f;
}
}

bool XMLSerializer::ReadVec4(float& x, float& y, float& z, float& w)
{
    static const char* const names[] = {"X", "Y", "Z", "W"};
    // The names and the addresses pair up by position, so both lists must keep the same order.
    ReadFloatAttributes(Current(), names, {&x, &y, &z, &w});
    return false;
}

bool XMLSerializer::ReadVec3(float& x, float& y, float& z)
{
    static const char* const names[] = {"X", "Y", "Z"};
    ReadFloatAttributes(Current(), names, {&x, &y, &z});
    return false;
}

bool XMLSerializer::ReadVec2(float& x, float& y)
{
    static const char* const names[] = {"X", "Y"};
    ReadFloatAttributes(Current(), names, {&x, &y});
    return false;
}

bool XMLSerializer::ReadBool(bool& value)
{
    const char* text = Attribute("bool");
    // Only the exact text "0" gives false; a missing attribute gives true.
    value = !text || std::strcmp(text, "0") != 0;
    return false;
}

bool XMLSerializer::ReadInt(int& value)
{
    if (!XMLNumbers::ParseInt(Attribute("int"), value))
        value = 0;
    return false;
}

bool XMLSerializer::ReadString(std::string& value)
{
    ReadStringAttribute("string", value);
    return false;
}

bool XMLSerializer::ReadFloat(float& value)
{
    ReadFloatAttribute("float", value);
    return false;
}
