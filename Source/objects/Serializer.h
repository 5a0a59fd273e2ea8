#pragma once

#include <string>

/// Reading side of the object files.
class Serializer
{
public:
    virtual ~Serializer() = default;
    virtual bool GetElementName(std::string& name) = 0;
    virtual bool GetNameAttribute(std::string& name) = 0;
    virtual bool EnterChildren() = 0;
    virtual void Leave() = 0;
    virtual bool Next() = 0;
    virtual bool ReadIntAttribute(const std::string& attribute, int& value) = 0;
    virtual bool ReadStringAttribute(const std::string& attribute, std::string& value) = 0;
    virtual bool ReadFloatAttribute(const std::string& attribute, float& value) = 0;
    virtual bool ReadVec3(float& x, float& y, float& z) = 0;
    virtual bool ReadVec2(float& x, float& y) = 0;
    virtual bool ReadString(std::string& value) = 0;
    virtual std::string GetPath() = 0;
};
