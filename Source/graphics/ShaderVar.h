#pragma once

#include <string>

class Deserializer;
class ShaderProgram;

/// One named uniform of a program with the value a renderable gives it.
class ShaderVar
{
public:
    explicit ShaderVar(const std::string& name) : name(name) {}
    virtual ~ShaderVar() = default;

    /// Looks the uniform up in the program; stores and returns the location (-1 when absent).
    virtual int GetLocation(ShaderProgram* program);
    /// Sets the uniform at the stored location; main thread with the program current.
    virtual void Upload() = 0;
    /// Writes the variable as the next sibling element (overridden variables only).
    virtual void Serialize(Deserializer& writer) = 0;

    int location = -1;
    std::string name;
    bool overridden = false;
};
