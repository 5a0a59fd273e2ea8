#pragma once

#include <string>

/// The writing side of every XML file: a cursor that builds elements and sets their attributes.
class Deserializer
{
public:
    virtual ~Deserializer() = default;
    /// Makes a new element as the first child of the current one and stands on it.
    virtual void BeginElement(const std::string& name) = 0;
    /// Goes back to the parent element and returns its name ("NULL" at the top).
    virtual std::string EndElement() = 0;
    /// Sets the attribute "string" of the current element.
    virtual void WriteString(const std::string& text) = 0;
    /// Sets a float attribute of the current element, printed with "%f".
    virtual void WriteFloatAttribute(const std::string& name, float value) = 0;
};
