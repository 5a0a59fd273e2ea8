#pragma once

#include <string>

/// Placeholder of the reading interface every component reads its fields through: only what the
/// shader-data reader uses.
class Serializer
{
public:
    virtual ~Serializer() = default;
    virtual bool GetElementName(std::string& out) = 0;
    virtual bool GetNameAttribute(std::string& out) = 0;
    virtual bool EnterChildren() = 0;
    virtual void Leave() = 0;
    virtual bool Next() = 0;
    virtual bool ReadIntAttribute(const std::string& name, int& value) = 0;
    virtual bool ReadStringAttribute(const std::string& name, std::string& value) = 0;
    virtual bool ReadFloatAttribute(const std::string& name, float& value) = 0;
    virtual std::string GetPath() = 0;
    /// Attributes "X", "Y", "Z" (0 for a missing one).
    virtual bool ReadVec3(float& x, float& y, float& z)
    {
        ReadFloatAttribute("X", x);
        ReadFloatAttribute("Y", y);
        ReadFloatAttribute("Z", z);
        return false;
    }
    /// Attributes "X", "Y".
    virtual bool ReadVec2(float& x, float& y)
    {
        ReadFloatAttribute("X", x);
        ReadFloatAttribute("Y", y);
        return false;
    }
    /// Attribute "string"; unchanged when absent.
    virtual bool ReadString(std::string& value)
    {
        ReadStringAttribute("string", value);
        return false;
    }
};
