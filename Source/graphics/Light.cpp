#include "graphics/Light.h"

#include "graphics/GraphicsManager.h"

#include <algorithm>

void Light::Init()
{
    if (GraphicsManager::Instance())
        GraphicsManager::Instance()->AddLight(this);
}

void Light::Terminate()
{
    if (!GraphicsManager::Instance())
        return;
    auto& lights = GraphicsManager::Instance()->lights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

bool CompareLights(const Light* a, const Light* b)
{
    bool spotA = a->Type == 2, spotB = b->Type == 2;
    if (spotA != spotB)
        return spotA;
    return a->Type < b->Type;
}
