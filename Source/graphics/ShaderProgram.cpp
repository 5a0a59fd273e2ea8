#include "graphics/ShaderProgram.h"

#include "graphics/CurrentProgram.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <GL/glew.h>

#include <fstream>
#include <sstream>

ShaderProgram::ShaderProgram() { program = glCreateProgram(); }

ShaderProgram::~ShaderProgram()
{
    ResetCurrentProgram();
    for (unsigned int s : shaders)
        if (s)
            glDeleteShader(s);
    glDeleteProgram(program);
}

void ShaderProgram::AttachShader(const std::string& fileName)
{
    bool vertex = fileName.size() > 5 && fileName.substr(fileName.size() - 5) == ".vert";
    (vertex ? vertexName : fragmentName) = fileName;
    std::string path = NativePath(".\\Assets\\Shaders\\" + fileName);
    std::ifstream in(path);
    if (!in)
    {
        ShowMessageBox(" Shader Not found Error", "Could not found the shader: " + path);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    const char* src = source.c_str();
    unsigned int shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ShowMessageBox("Shader Compilation Error: " + path, log);
    }
    shaders[vertex ? 0 : 1] = shader;
    glAttachShader(program, shader);
    Link();
}

bool ShaderProgram::Link()
{
    glLinkProgram(program);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok && shaders[0] && shaders[1])
    {
        char log[4096] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ShowMessageBox("Failed to link shader program!", log);
    }
    return ok != 0;
}
