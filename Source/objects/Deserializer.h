#pragma once

#include <string>

namespace tinyxml2
{
class XMLElement;
}

/// The writing side of every data file: builds a document element by element, then saves it.
class Deserializer
{
public:
    virtual ~Deserializer() = default;
    /// Moves to the first top-level element (or none) and returns it.
    virtual tinyxml2::XMLElement* GoToFirst() = 0;
    /// Moves to the parent element and returns its name; "NULL" and no move at the top level.
    virtual std::string EndElement() = 0;
    /// Moves to the first child element and returns its name; "NULL" when there is none.
    virtual std::string EnterChildren() = 0;
    /// Moves to the next element and returns its name; "NULL" when there is none.
    virtual std::string Next() = 0;
    virtual std::string GetNameAttribute() = 0;
    virtual std::string GetElementName() = 0;
    /// Moves to the element of the current level whose "name" is the text; false and no move when none.
    virtual bool FindSiblingByName(const std::string& text) = 0;
    /// The same among the current element's children.
    virtual bool FindChildByName(const std::string& text) = 0;
    /// Moves to the first child element of that name; false and no move when none.
    virtual bool EnterChild(const std::string& elementName) = 0;
    /// True when there is no next element.
    virtual bool AtEnd() = 0;
    virtual bool IsOpen() = 0;
    /// Prints the document to the path; false when the file could not be written.
    virtual bool SaveFile(const std::string& path) = 0;
    /// A new element right after the current one; it becomes current.
    virtual void AddSiblingElement(const std::string& elementName) = 0;
    /// A new element as the FIRST child of the current one; it becomes current.
    virtual void BeginElement(const std::string& elementName) = 0;
    virtual void WriteVec4Attributes(const std::string& prefix, float x, float y, float z, float w) = 0;
    virtual void WriteVec3Attributes(const std::string& prefix, float x, float y, float z) = 0;
    virtual void WriteBoolAttribute(const std::string& attribute, bool value) = 0;
    virtual void WriteCharAttribute(const std::string& attribute, char value) = 0;
    virtual void WriteIntAttribute(const std::string& attribute, int value) = 0;
    virtual void WriteStringAttribute(const std::string& attribute, const std::string& value) = 0;
    virtual void WriteFloatAttribute(const std::string& attribute, float value) = 0;
    virtual void WriteVec4(float x, float y, float z, float w) = 0;
    virtual void WriteVec3(float x, float y, float z) = 0;
    virtual void WriteVec2(float x, float y) = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteChar(char value) = 0;
    virtual void WriteInt(int value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteFloat(float value) = 0;
};
