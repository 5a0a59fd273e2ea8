#include "graphics/GraphicsManager.h"

namespace
{
GraphicsManager* graphicsInstance = nullptr;
}

GraphicsManager::GraphicsManager()
{
    graphicsInstance = this;
}

GraphicsManager::~GraphicsManager()
{
    if (graphicsInstance == this)
        graphicsInstance = nullptr;
}

GraphicsManager* GraphicsManager::Instance()
{
    return graphicsInstance;
}
