#include "graphics/ShaderProgram.h"

#include "graphics/RenderableBase.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <GL/glew.h>

#include <fstream>
#include <sstream>

namespace
{
std::string ReadShaderFile(const std::string& name)
{
    std::ifstream file(NativePath(".\\Assets\\Shaders\\" + name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

unsigned CompileStage(unsigned kind, const std::string& name)
{
    std::string source = ReadShaderFile(name);
    const char* text = source.c_str();
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ShowMessageBox(" Shader Creation Error", name + ": " + log);
    }
    return shader;
}
}

ShaderProgram::ShaderProgram(const std::string& vertexName, const std::string& fragmentName)
{
    unsigned vertex = CompileStage(GL_VERTEX_SHADER, vertexName);
    unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentName);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ShowMessageBox(" Shader Creation Error", vertexName + " + " + fragmentName + ": " + log);
    }
}

ShaderProgram::~ShaderProgram()
{
    if (RenderableBase::currentProgram == program)
        RenderableBase::currentProgram = 0;
    glDeleteProgram(program);
}
