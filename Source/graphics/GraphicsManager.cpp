#include "graphics/GraphicsManager.h"

#include "platform/GLWindow.h"

#include <GL/gl.h>

namespace
{
GraphicsManager* instance = nullptr;
}

GraphicsManager* GraphicsManager::Get() { return instance; }

GraphicsManager::GraphicsManager(GLWindow* window, void*) : window(window)
{
    instance = this;
    if (window)
        window->CreateContext();
}

GraphicsManager::~GraphicsManager()
{
    if (instance == this)
        instance = nullptr;
}

void GraphicsManager::Update(float)
{
    if (!window || !window->HasContext())
        return;
    glClearColor(fog.fogColor.r, fog.fogColor.g, fog.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GraphicsManager::DrawLine(const glm::vec3&, const glm::vec3&, const glm::vec3&)
{
}
