#include "graphics/GraphicsManager.h"

#include "platform/GLContext.h"

#include <GL/gl.h>

namespace
{
GraphicsManager* instance = nullptr;
}

GraphicsManager* GraphicsManager::Get() { return instance; }

GraphicsManager::GraphicsManager(PlatformWindow* window, void*) : window(window)
{
    instance = this;
    if (window)
        context = CreateGLContext(*window);
}

GraphicsManager::~GraphicsManager()
{
    if (context)
        DeleteGLContext(context);
    if (instance == this)
        instance = nullptr;
}

void GraphicsManager::Update(float)
{
    if (!context)
        return;
    glClearColor(fog.fogColor.r, fog.fogColor.g, fog.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GraphicsManager::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    linePoints3D.push_back(from);
    linePoints3D.push_back(to);
    lineColours3D.push_back(colour);
    lineColours3D.push_back(colour);
}
