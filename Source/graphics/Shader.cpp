/*
 * Turns a shader file into a compiled GL shader object. The constructor picks the stage from the
 * name, loads the text and compiles it; problems are shown in message boxes rather than thrown, so
 * callers learn the outcome from IsCompiled or GetGLName.
 */
#include "graphics/Shader.h"

#include "platform/MessageBox.h"

#include <GL/glew.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace
{
const char* const InvalidName = "Invalid shader name (valid extensions are .vert and .frag)!";
}

unsigned Shader::StageOf(const std::string& fileName)
{
    // The extension may stand anywhere in the name, and ".vert" is tested first: "a.vert.txt"
    // still counts as a vertex shader.
    if (fileName.find(".vert") != std::string::npos)
        return GL_VERTEX_SHADER;
    if (fileName.find(".frag") != std::string::npos)
        return GL_FRAGMENT_SHADER;
    return 0;
}

Shader::Shader(const std::string& name) : Asset(ShaderAsset, name)
{
    path = AssetFolder(ShaderAsset) + name;
    const unsigned wanted = StageOf(name);
    if (wanted == 0)
    {
        ShowMessageBox(" Shader Creation Error", InvalidName);
        return;
    }
    LoadSource(wanted, path);
    if (glName != 0)
        Compile();
}

Shader::~Shader()
{
    ReleaseGpuObjects();
}

// Clearing the name makes a second call harmless, which matters because the destructor calls this
// again after an explicit release. GL keeps a shader that is still attached to a program until it
// is detached.
void Shader::ReleaseGpuObjects()
{
    if (glName != 0)
        glDeleteShader(glName);
    glName = 0;
}

bool Shader::LoadSource(unsigned wantedStage, const std::string& sourcePath)
{
    stage = wantedStage;
    path = sourcePath;
    glName = glCreateShader(stage);
    if (glName == 0)
    {
        ShowMessageBox(" Shader Creation Error", "Could not create the shader");
        return false;
    }
    std::ifstream file(path);
    if (!file)
    {
        ShowMessageBox(" Shader Not found Error", "Could not found the shader: " + path);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const char* sources[] = {source.c_str()};
    // The null length array tells GL that the string ends at its terminating zero.
    glShaderSource(glName, 1, sources, nullptr);
    return true;
}

bool Shader::Compile()
{
    glCompileShader(glName);
    GLint status = GL_FALSE;
    glGetShaderiv(glName, GL_COMPILE_STATUS, &status);
    compiled = status == GL_TRUE;
    if (compiled)
        return true;
    GLint length = 0;
    glGetShaderiv(glName, GL_INFO_LOG_LENGTH, &length);
    // A failure without a log shows no box; compiled is already false by then.
    if (length <= 0)
        return false;
    // The extra zero byte keeps the text terminated whatever the driver writes.
    std::vector<char> log(size_t(length) + 1, '\0');
    glGetShaderInfoLog(glName, length, nullptr, log.data());
    ShowMessageBox("Shader Compilation Error: " + path, log.data());
    return false;
}
