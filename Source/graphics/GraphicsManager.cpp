#include "graphics/GraphicsManager.h"

#include "graphics/ShaderProgram.h"

#include <algorithm>

GraphicsManager* GraphicsManager::instance = nullptr;

GraphicsManager::GraphicsManager()
{
    instance = this;
}

GraphicsManager::~GraphicsManager()
{
    for (auto& entry : programs)
        delete entry.second;
    instance = nullptr;
}

void GraphicsManager::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    linePoints3D.push_back(from);
    linePoints3D.push_back(to);
    lineColours3D.push_back(colour);
    lineColours3D.push_back(colour);
}

void GraphicsManager::AddRenderable(RenderableBase* renderable)
{
    renderList.push_back(renderable);
}

void GraphicsManager::RemoveRenderable(RenderableBase* renderable)
{
    auto found = std::find(renderList.begin(), renderList.end(), renderable);
    if (found != renderList.end())
        renderList.erase(found);
}

ShaderProgram* GraphicsManager::GetProgram(const std::string& vertexName, const std::string& fragmentName)
{
    ShaderProgram*& program = programs[vertexName + "|" + fragmentName];
    if (!program)
        program = new ShaderProgram(vertexName, fragmentName);
    ++program->references;
    return program;
}

void GraphicsManager::ReleaseProgram(ShaderProgram* program)
{
    if (!program || --program->references > 0)
        return;
    for (auto entry = programs.begin(); entry != programs.end(); ++entry)
        if (entry->second == program)
        {
            programs.erase(entry);
            break;
        }
    delete program;
}
