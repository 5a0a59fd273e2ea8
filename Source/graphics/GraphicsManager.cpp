#include "graphics/GraphicsManager.h"

#include "platform/GLWindow.h"

#include <GL/gl.h>

GraphicsManager* gGraphicsManager = nullptr;

GraphicsManager::GraphicsManager(GLWindow* window, void*) : window(window)
{
    gGraphicsManager = this;
    if (window)
        window->CreateContext();
}

GraphicsManager::~GraphicsManager()
{
    if (gGraphicsManager == this)
        gGraphicsManager = nullptr;
}

void GraphicsManager::Update(float)
{
    if (!window || !window->HasContext())
        return;
    glClearColor(fog.fogColor.r, fog.fogColor.g, fog.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
