#pragma once

#include <string>

class Shader;

/// A linked vertex and fragment shader pair. Counted and cached by the GraphicsManager; rebuilt by
/// Reload when a shader file was reloaded. Main thread only.
class ShaderProgram
{
public:
    ShaderProgram();
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Takes the shader asset of that name (stage from ".vert" or ".frag"), attaches it and links.
    void AttachShader(const std::string& fileName);
    /// Links; reportFailure shows the linker's log (the intermediate links of AttachShader stay quiet).
    bool Link(bool reportFailure = true);
    /// Rebuilds the program when either shader name now holds another shader than the one attached.
    /// True when it was rebuilt; uniform locations must then be looked up again (see GetGeneration).
    bool Reload();

    /// Location of a uniform in the current program object.
    int GetUniformLocation(const std::string& uniform) const;
    /// Goes up by one each time the program object is rebuilt, so holders know to refresh locations.
    int GetGeneration() const { return generation; }

    unsigned GetGLName() const { return glName; }
    bool IsLinked() const { return linked; }
    const std::string& GetVertexName() const { return vertexName; }
    const std::string& GetFragmentName() const { return fragmentName; }
    Shader* GetVertexShader() const { return vertex; }
    Shader* GetFragmentShader() const { return fragment; }

    int GetReferenceCount() const { return referenceCount; }
    void AddReference() { ++referenceCount; }
    /// Lowers the count and returns the new value.
    int RemoveReference() { return --referenceCount; }

private:
    void CreateProgramObject();
    void AttachHeld(Shader* shader, unsigned& attachedName);
    void DetachHeld();

    int referenceCount = 0;
    unsigned glName = 0;
    std::string vertexName;
    std::string fragmentName;
    Shader* vertex = nullptr;
    Shader* fragment = nullptr;
    // GL names actually attached: a reloaded shader asset may be gone, its name is all we need.
    unsigned attachedVertex = 0;
    unsigned attachedFragment = 0;
    bool linked = false;
    int generation = 0;
};
