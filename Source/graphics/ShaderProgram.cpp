/*
 * Owns a GL program object and the two shader assets linked into it. AttachShader fetches a shader
 * by file name, attaches it and relinks; Reload later compares the held shaders with those the
 * resources manager has under the same names and builds a fresh program object if one differs. The
 * attached GL names are tracked apart from the Shader pointers, so detaching never reads a shader
 * that may be gone.
 */
#include "graphics/ShaderProgram.h"

#include "graphics/CurrentProgram.h"
#include "graphics/Shader.h"
#include "objects/ResourcesManager.h"
#include "platform/MessageBox.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

namespace
{
// Checks the type before the cast, so null and assets of another type both come out as null.
Shader* ShaderOf(Asset* asset)
{
    return asset && asset->GetType() == ShaderAsset ? static_cast<Shader*>(asset) : nullptr;
}
}

ShaderProgram::ShaderProgram()
{
    CreateProgramObject();
}

void ShaderProgram::CreateProgramObject()
{
    glName = glCreateProgram();
    if (glName == 0)
        ShowMessageBox("Program Error", "Error creating program object.\n");
}

// Shaders are detached before their assets are released. The manager can already be null, in which
// case the assets are not given back here, but the GL program is still deleted.
ShaderProgram::~ShaderProgram()
{
    CurrentProgram::Reset();
    DetachHeld();
    if (ResourcesManager* resources = ResourcesManager::Get())
    {
        if (vertex)
            resources->ReleaseAsset(vertexName);
        if (fragment)
            resources->ReleaseAsset(fragmentName);
    }
    vertex = fragment = nullptr;
    if (glName != 0)
        glDeleteProgram(glName);
}

void ShaderProgram::AttachShader(const std::string& fileName)
{
    const unsigned stage = Shader::StageOf(fileName);
    ResourcesManager* resources = ResourcesManager::Get();
    if (stage == 0 || !resources)
    {
        ShowMessageBox(" Shader Creation Error", "Invalid shader name (valid extensions are .vert and .frag)!");
        return;
    }
    Shader* shader = ShaderOf(resources->GetAsset(ShaderAsset, fileName));
    if (stage == GL_VERTEX_SHADER)
    {
        // The name is kept even when no shader came back, so Reload can pick the shader up once
        // the manager has it.
        vertexName = fileName;
        vertex = shader;
        AttachHeld(vertex, attachedVertex);
    }
    else
    {
        fragmentName = fileName;
        fragment = shader;
        AttachHeld(fragment, attachedFragment);
    }
    // After the first of two shaders the program is still incomplete, so a failed link is expected
    // and stays quiet; the caller makes the final link with reporting on.
    Link(false);
}

// Replaces whatever the slot held. attachedName refers to the member for that stage and ends up as
// the new GL name, or 0 when there is no shader.
void ShaderProgram::AttachHeld(Shader* shader, unsigned& attachedName)
{
    if (attachedName != 0)
        glDetachShader(glName, attachedName);
    attachedName = shader ? shader->GetGLName() : 0;
    if (attachedName != 0)
        glAttachShader(glName, attachedName);
}

void ShaderProgram::DetachHeld()
{
    if (glName == 0)
        return;
    if (attachedVertex != 0)
        glDetachShader(glName, attachedVertex);
    if (attachedFragment != 0)
        glDetachShader(glName, attachedFragment);
    attachedVertex = attachedFragment = 0;
}

// The linked flag is updated on every call, including the quiet ones, so it reflects the latest
// attempt.
bool ShaderProgram::Link(bool reportFailure)
{
    glLinkProgram(glName);
    GLint status = GL_FALSE;
    glGetProgramiv(glName, GL_LINK_STATUS, &status);
    linked = status == GL_TRUE;
    if (linked || !reportFailure)
        return linked;
    GLint length = 0;
    glGetProgramiv(glName, GL_INFO_LOG_LENGTH, &length);
    if (length < 1)
        return false;
    std::vector<char> log(size_t(length) + 1, '\0');
    glGetProgramInfoLog(glName, length, nullptr, log.data());
    std::fprintf(stderr, "Program log: \n%s", log.data());
    ShowMessageBox("Failed to link shader program!", log.data());
    return false;
}

bool ShaderProgram::Reload()
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources)
        return false;
    // A name the manager no longer finds gives null, which counts as unchanged: the old shader
    // pointer stays.
    Shader* newVertex = vertexName.empty() ? nullptr : ShaderOf(resources->FindAsset(vertexName));
    Shader* newFragment = fragmentName.empty() ? nullptr : ShaderOf(resources->FindAsset(fragmentName));
    // Comparing with the map catches a reload even after its one-frame replaced flag was cleared.
    const bool vertexChanged = newVertex && newVertex != vertex;
    const bool fragmentChanged = newFragment && newFragment != fragment;
    if (!vertexChanged && !fragmentChanged)
        return false;
    if (vertexChanged)
        vertex = newVertex;
    if (fragmentChanged)
        fragment = newFragment;

    // Must be read before the deletion: glName is overwritten below, and GL may hand the same
    // number to the new object.
    const bool wasCurrent = CurrentProgram::Get() == glName;
    DetachHeld();
    if (wasCurrent)
        CurrentProgram::Reset();
    glDeleteProgram(glName);
    CreateProgramObject();
    // Both stages are attached again, changed or not, because the new program object starts empty.
    AttachHeld(vertex, attachedVertex);
    AttachHeld(fragment, attachedFragment);
    Link(true);
    // Raised even when the link failed, since the old locations belong to a deleted object either
    // way.
    ++generation;
    return true;
}

int ShaderProgram::GetUniformLocation(const std::string& uniform) const
{
    return glGetUniformLocation(glName, uniform.c_str());
}
