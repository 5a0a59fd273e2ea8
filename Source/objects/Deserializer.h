#pragma once

#include <string>

/// The writing side of the object files: each new element goes first under the current one.
class Deserializer
{
public:
    virtual ~Deserializer() = default;
    /// Inserts a new element as the first child of the current one and stands on it.
    virtual void BeginElement(const std::string& name) = 0;
    /// Returns to the parent element.
    virtual std::string EndElement() = 0;
    virtual void WriteVec4(float x, float y, float z, float w) = 0;
    virtual void WriteVec3(float x, float y, float z) = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteFloat(float value) = 0;
};
