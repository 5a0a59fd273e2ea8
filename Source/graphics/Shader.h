#pragma once

#include "objects/Asset.h"

#include <string>

/// One GLSL stage compiled from a file of the shader folder; the stage follows from ".vert" or ".frag"
/// in the name. Created, compiled and deleted on the main thread with the GL context current.
class Shader : public Asset
{
public:
    explicit Shader(const std::string& name);
    ~Shader() override;

    /// Creates the shader object and gives it the file's text.
    bool LoadSource(unsigned stage, const std::string& path);
    /// Compiles, showing the compiler's log on failure.
    bool Compile();
    void ReleaseGpuObjects() override;

    unsigned GetGLName() const { return glName; }
    unsigned GetStage() const { return stage; }
    const std::string& GetPath() const { return path; }
    bool IsCompiled() const { return compiled; }

    /// The stage a file name asks for (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER), 0 for neither.
    static unsigned StageOf(const std::string& fileName);

private:
    std::string path;
    unsigned stage = 0;
    unsigned glName = 0;
    bool compiled = false;
};
