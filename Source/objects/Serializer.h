#pragma once

#include <string>

/// The reading side of every data file: a cursor over elements and typed reads of their attributes.
/// A field is an element named after it whose value stands in an attribute named after its type.
class Serializer
{
public:
    virtual ~Serializer() = default;
    /// The current element's name.
    virtual bool GetElementName(std::string& name) = 0;
    /// The current element's "name" attribute; empty when absent.
    virtual bool GetNameAttribute(std::string& name) = 0;
    /// Steps onto the first child element; false and no move when there is none.
    virtual bool EnterChildren() = 0;
    /// Goes back up one level.
    virtual void Leave() = 0;
    /// Steps onto the following sibling element; false and no move when there is none.
    virtual bool Next() = 0;
    /// Goes back up from EnterChild.
    virtual void LeaveChild() = 0;
    /// Steps onto the first child of that name, or onto a level without element; always pushes a level.
    virtual bool EnterChild(const std::string& elementName) = 0;
    /// True only for the text "true"; a missing attribute counts as "true". Result: the attribute exists.
    virtual bool ReadBoolAttribute(const std::string& attribute, bool& value) = 0;
    /// Reads nothing.
    virtual bool ReadCharAttribute(const std::string& attribute, char& value) = 0;
    /// "%d"; the target is unchanged when nothing was read. Result: one number was read.
    virtual bool ReadIntAttribute(const std::string& attribute, int& value) = 0;
    /// The text; unchanged when absent. Result: the attribute exists.
    virtual bool ReadStringAttribute(const std::string& attribute, std::string& value) = 0;
    /// "%f"; 0 when absent or not a number.
    virtual bool ReadFloatAttribute(const std::string& attribute, float& value) = 0;
    virtual bool ReadVec4(float& x, float& y, float& z, float& w) = 0;
    virtual bool ReadVec3(float& x, float& y, float& z) = 0;
    virtual bool ReadVec2(float& x, float& y) = 0;
    /// The "bool" attribute: false only for the exact text "0".
    virtual bool ReadBool(bool& value) = 0;
    /// The "int" attribute: 0 when missing or not a number.
    virtual bool ReadInt(int& value) = 0;
    /// The "string" attribute; unchanged when missing.
    virtual bool ReadString(std::string& value) = 0;
    /// The "float" attribute: 0 when missing or not a number.
    virtual bool ReadFloat(float& value) = 0;
    /// The path of the file read.
    virtual std::string GetPath() = 0;
};
