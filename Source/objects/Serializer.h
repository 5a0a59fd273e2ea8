#pragma once

#include <string>

/// The reading side of the object files: a cursor over elements and their typed attributes.
class Serializer
{
public:
    virtual ~Serializer() = default;
    virtual bool GetElementName(std::string& name) = 0;
    virtual bool GetNameAttribute(std::string& name) = 0;
    /// Steps onto the first child element; false when there is none.
    virtual bool EnterChildren() = 0;
    virtual void Leave() = 0;
    /// Steps onto the next sibling element; false when there is none.
    virtual bool Next() = 0;
    virtual bool ReadVec4(float& x, float& y, float& z, float& w) = 0;
    virtual bool ReadVec3(float& x, float& y, float& z) = 0;
    virtual bool ReadBool(bool& value) = 0;
    virtual bool ReadInt(int& value) = 0;
    virtual bool ReadFloat(float& value) = 0;
};
