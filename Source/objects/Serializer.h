#pragma once

#include <string>

/// The reading side of every XML file: a cursor over elements and typed reads of their attributes.
class Serializer
{
public:
    virtual ~Serializer() = default;
    /// The current element's name (empty without a current element).
    virtual bool GetElementName(std::string& name) = 0;
    /// Moves to the first child element; false and no move when there is none.
    virtual bool EnterChildren() = 0;
    /// Goes back up one level.
    virtual void Leave() = 0;
    /// Moves to the next sibling element; false and no move when there is none.
    virtual bool Next() = 0;
    /// Reads an int; the target is unchanged when nothing was read.
    virtual bool ReadIntAttribute(const std::string& name, int& value) = 0;
    /// Reads a string; the target is unchanged when the attribute is absent.
    virtual bool ReadStringAttribute(const std::string& name, std::string& value) = 0;
    /// Reads a float; 0 when absent.
    virtual bool ReadFloatAttribute(const std::string& name, float& value) = 0;
    /// Attribute "bool": false only for the exact text "0".
    virtual bool ReadBool(bool& value) = 0;
    /// Attribute "int".
    virtual bool ReadInt(int& value) = 0;
    /// Attribute "string".
    virtual bool ReadString(std::string& value) = 0;
    /// Attribute "float".
    virtual bool ReadFloat(float& value) = 0;
    /// The path of the file.
    virtual std::string GetPath() = 0;
};
