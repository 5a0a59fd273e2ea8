#pragma once

#include <string>

/// Writing side of the object files.
class Deserializer
{
public:
    virtual ~Deserializer() = default;
    virtual std::string EndElement() = 0;
    virtual void AddSiblingElement(const std::string& name) = 0;
    virtual void BeginElement(const std::string& name) = 0;
    virtual void WriteStringAttribute(const std::string& attribute, const std::string& text) = 0;
    virtual void WriteFloatAttribute(const std::string& attribute, float value) = 0;
    virtual void WriteIntAttribute(const std::string& attribute, int value) = 0;
};
