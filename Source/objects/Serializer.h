#pragma once

#include <string>

/// The reading side of every XML file: walks elements and reads typed values from their attributes.
class Serializer
{
public:
    virtual ~Serializer() = default;
    /// The current element's name.
    virtual bool GetElementName(std::string& name) = 0;
    /// The current element's "name" attribute; empty when absent.
    virtual bool GetNameAttribute(std::string& name) = 0;
    /// Steps into the first child element; false and no move when there is none.
    virtual bool EnterChildren() = 0;
    /// Steps back out to the parent level.
    virtual void Leave() = 0;
    /// Moves to the next sibling element; false and no move when there is none.
    virtual bool Next() = 0;
    /// True only for the exact text "true"; a missing attribute counts as "true".
    virtual bool ReadBoolAttribute(const std::string& attribute, bool& value) = 0;
    /// "%d"; the target is unchanged when nothing was read.
    virtual bool ReadIntAttribute(const std::string& attribute, int& value) = 0;
    /// The text; unchanged when absent.
    virtual bool ReadStringAttribute(const std::string& attribute, std::string& value) = 0;
    /// Attributes "X", "Y", "Z", 0 for a missing one.
    virtual bool ReadVec3(float& x, float& y, float& z) = 0;
    /// Attribute "float", 0 when absent.
    virtual bool ReadFloat(float& value) = 0;
    /// Attribute "string", unchanged when absent.
    virtual bool ReadString(std::string& value) = 0;
};
