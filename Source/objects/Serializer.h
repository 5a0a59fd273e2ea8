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
};
