#pragma once

#include <string>

/// A linked vertex and fragment shader pair.
class ShaderProgram
{
public:
    ShaderProgram();
    ~ShaderProgram();
    /// Compiles the named stage from the shader folder, attaches it and links.
    void AttachShader(const std::string& fileName);
    /// Links and reports a failure.
    bool Link();
    /// Rebuilds when a shader was replaced.
    void Reload() {}
    unsigned int GetProgramId() const { return program; }

    int refCount = 0;
    unsigned int program = 0;
    std::string vertexName;
    std::string fragmentName;
    unsigned int shaders[2] = {};
};
