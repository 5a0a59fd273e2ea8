#include "graphics/GraphicsManager.h"

GraphicsManager* GraphicsManager::instance = nullptr;

GraphicsManager::GraphicsManager()
{
    instance = this;
}

GraphicsManager::~GraphicsManager()
{
    if (instance == this)
        instance = nullptr;
}

void GraphicsManager::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)
{
    points3D.push_back(from);
    points3D.push_back(to);
    colours3D.push_back(colour);
    colours3D.push_back(colour);
}
