/*
 * Builds and edits an XML tree in memory through a cursor made of two pointers, the element being
 * worked on and the one that the following step will visit. The constructor fills the tree from
 * disk or leaves it empty, navigation and insertion move the cursor, and the typed writers turn
 * their values into text and put it on the current element as attributes. Nothing reaches the disk
 * until SaveFile prints the whole tree.
 */
#include "objects/XMLDeserializer.h"

#include "objects/XMLNumbers.h"
#include "platform/Paths.h"

#include <cstdio>
#include <filesystem>

XMLDeserializer::XMLDeserializer(const std::string& path)
{
    const std::string native = NativePath(path);
    std::error_code error;
    // The error_code overload keeps exists from throwing; a missing file simply leaves the
    // document empty. A file that fails to parse is cleared, so no half-read tree is extended
    // later.
    if (std::filesystem::exists(native, error) && document.LoadFile(native.c_str()) != tinyxml2::XML_SUCCESS)
        document.Clear();
    GoToFirst();
}

// Stands on an element that counts as visited, so a following Next goes to its sibling. GoToFirst
// and the enter methods set both pointers to the same element instead.
void XMLDeserializer::MoveTo(tinyxml2::XMLElement* element)
{
    current = element;
    next = element ? element->NextSiblingElement() : nullptr;
}

tinyxml2::XMLElement* XMLDeserializer::GoToFirst()
{
    // With both pointers on the first element, the first Next returns that element itself rather
    // than skipping to the second. In an empty document both are null and AtEnd is true at once.
    current = next = document.FirstChildElement();
    return current;
}

std::string XMLDeserializer::EndElement()
{
    // ToElement gives null for the document node, so closing a top-level element returns "NULL"
    // and leaves the cursor where it was.
    tinyxml2::XMLElement* parent = current && current->Parent() ? current->Parent()->ToElement() : nullptr;
    if (!parent)
        return "NULL";
    MoveTo(parent);
    return parent->Name();
}

std::string XMLDeserializer::EnterChildren()
{
    tinyxml2::XMLElement* child = current ? current->FirstChildElement() : nullptr;
    if (!child)
        return "NULL";
    // The first child is still pending, so a loop that calls Next until AtEnd sees every child:
    // with children A and B, Next yields A, then B, and then AtEnd holds.
    current = next = child;
    return child->Name();
}

std::string XMLDeserializer::Next()
{
    if (!next)
        return "NULL";
    MoveTo(next);
    return current->Name();
}

std::string XMLDeserializer::GetNameAttribute()
{
    const char* name = current ? current->Attribute("name") : nullptr;
    return name ? name : "";
}

std::string XMLDeserializer::GetElementName() { return current ? current->Name() : ""; }

// Compares the "name" attribute, not the tag, from first onwards through its later siblings. The
// first match wins, and found is left untouched when there is none.
bool XMLDeserializer::FindByName(tinyxml2::XMLElement* first, const std::string& text, tinyxml2::XMLElement*& found)
{
    for (tinyxml2::XMLElement* element = first; element; element = element->NextSiblingElement())
    {
        const char* name = element->Attribute("name");
        if (name && text == name)
        {
            found = element;
            return true;
        }
    }
    return false;
}

bool XMLDeserializer::FindSiblingByName(const std::string& text)
{
    // The search starts at the first element of the level, so it also finds the current element
    // and those before it. Without a current element the level is the document itself.
    tinyxml2::XMLNode* level = current && current->Parent() ? current->Parent() : &document;
    tinyxml2::XMLElement* found = nullptr;
    if (!FindByName(level->FirstChildElement(), text, found))
        return false;
    MoveTo(found);
    return true;
}

bool XMLDeserializer::FindChildByName(const std::string& text)
{
    tinyxml2::XMLElement* found = nullptr;
    if (!current || !FindByName(current->FirstChildElement(), text, found))
        return false;
    MoveTo(found);
    return true;
}

bool XMLDeserializer::EnterChild(const std::string& elementName)
{
    tinyxml2::XMLElement* child = current ? current->FirstChildElement(elementName.c_str()) : nullptr;
    if (!child)
        return false;
    // Like EnterChildren, this leaves the child pending, so Next returns it before moving on to
    // its siblings.
    current = next = child;
    return true;
}

bool XMLDeserializer::AtEnd() { return next == nullptr; }

bool XMLDeserializer::SaveFile(const std::string& path)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "w");
    if (!file)
        return false;
    const bool printed = document.SaveFile(file, false) == tinyxml2::XML_SUCCESS;
    // Closed in a statement of its own so that the file is released even when printing failed.
    // fclose flushes the buffer, so its result can reveal a write error that printing did not.
    const bool closed = std::fclose(file) == 0;
    return printed && closed;
}

void XMLDeserializer::AddSiblingElement(const std::string& elementName)
{
    tinyxml2::XMLElement* element = document.NewElement(elementName.c_str());
    // The parent of a top-level element is the document node, so siblings can be added there too.
    // Only a cursor without an element falls through to the document's front.
    if (current && current->Parent())
        current->Parent()->InsertAfterChild(current, element);
    else
        document.InsertFirstChild(element);
    MoveTo(element);
}

void XMLDeserializer::BeginElement(const std::string& elementName)
{
    tinyxml2::XMLElement* element = document.NewElement(elementName.c_str());
    // The new element goes in front of existing children. To write children in order, begin the
    // first and add the rest as siblings: begin A, begin B, add C gives A holding B, then C.
    if (current)
        current->InsertFirstChild(element);
    else
        document.InsertFirstChild(element);
    MoveTo(element);
}

void XMLDeserializer::WriteVec4Attributes(const std::string& prefix, float x, float y, float z, float w)
{
    // The prefix joins the axis letter: "pos" gives "posX" to "posW", and the empty prefix used by
    // WriteVec4 gives plain "X" to "W".
    WriteFloatAttribute(prefix + "X", x);
    WriteFloatAttribute(prefix + "Y", y);
    WriteFloatAttribute(prefix + "Z", z);
    WriteFloatAttribute(prefix + "W", w);
}

void XMLDeserializer::WriteVec3Attributes(const std::string& prefix, float x, float y, float z)
{
    WriteFloatAttribute(prefix + "X", x);
    WriteFloatAttribute(prefix + "Y", y);
    WriteFloatAttribute(prefix + "Z", z);
}

void XMLDeserializer::WriteBoolAttribute(const std::string& attribute, bool value)
{
    WriteStringAttribute(attribute, value ? "1" : "0");
}

void XMLDeserializer::WriteCharAttribute(const std::string& attribute, char value)
{
    // Going through signed char makes the number the same whether plain char is signed or not: the
    // byte 0xC8 is written as -56 on either kind of platform.
    WriteIntAttribute(attribute, static_cast<int>(static_cast<signed char>(value)));
}

void XMLDeserializer::WriteIntAttribute(const std::string& attribute, int value)
{
    WriteStringAttribute(attribute, std::to_string(value));
}

void XMLDeserializer::WriteStringAttribute(const std::string& attribute, const std::string& value)
{
    // The other attribute writers all end here, so without a current element each of them does
    // nothing. SetAttribute replaces the value of an attribute that already exists.
    if (current)
        current->SetAttribute(attribute.c_str(), value.c_str());
}

void XMLDeserializer::WriteFloatAttribute(const std::string& attribute, float value)
{
    WriteStringAttribute(attribute, XMLNumbers::FormatFloat(value));
}

void XMLDeserializer::WriteVec4(float x, float y, float z, float w) { WriteVec4Attributes("", x, y, z, w); }

void XMLDeserializer::WriteVec3(float x, float y, float z) { WriteVec3Attributes("", x, y, z); }

void XMLDeserializer::WriteVec2(float x, float y)
{
    WriteFloatAttribute("X", x);
    WriteFloatAttribute("Y", y);
}

void XMLDeserializer::WriteBool(bool value) { WriteBoolAttribute("bool", value); }

void XMLDeserializer::WriteChar(char value) { WriteCharAttribute("char", value); }

void XMLDeserializer::WriteInt(int value) { WriteIntAttribute("int", value); }

void XMLDeserializer::WriteString(const std::string& value) { WriteStringAttribute("string", value); }

void XMLDeserializer::WriteFloat(float value) { WriteFloatAttribute("float", value); }
