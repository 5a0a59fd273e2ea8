#pragma once

#include <string>

/// A linked pair of a vertex and a fragment stage read from the shader folder.
class ShaderProgram
{
public:
    /// Compiles and links the pair (main thread, context current); failures leave program 0.
    ShaderProgram(const std::string& vertexName, const std::string& fragmentName);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned program = 0;   // GL program id
    int references = 0;
};
