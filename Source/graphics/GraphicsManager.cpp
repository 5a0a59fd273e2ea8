#include "graphics/GraphicsManager.h"

GraphicsManager* GraphicsManager::instance = nullptr;

GraphicsManager::GraphicsManager()
{
    instance = this;
}

GraphicsManager::~GraphicsManager()
{
    instance = nullptr;
}

void GraphicsManager::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    linePoints3D.push_back(from);
    linePoints3D.push_back(to);
    lineColours3D.push_back(colour);
    lineColours3D.push_back(colour);
}
