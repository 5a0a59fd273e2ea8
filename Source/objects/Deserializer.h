#pragma once

#include <string>

/// Placeholder of the writing interface components save their fields through: what shader variables write.
class Deserializer
{
public:
    virtual ~Deserializer() = default;
    virtual void AddSiblingElement(const std::string& name) = 0;
    virtual void WriteIntAttribute(const std::string& name, int value) = 0;
    virtual void WriteStringAttribute(const std::string& name, const std::string& value) = 0;
    virtual void WriteFloatAttribute(const std::string& name, float value) = 0;
    /// Inserts a new element as the first child of the current one and makes it current.
    virtual void BeginElement(const std::string&) {}
    /// Moves to the parent element and returns its name.
    virtual std::string EndElement() { return "NULL"; }
};
