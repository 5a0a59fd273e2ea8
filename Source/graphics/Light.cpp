#include "graphics/Light.h"

#include "graphics/GraphicsManager.h"

#include <algorithm>

void Light::Init()
{
    if (GraphicsManager::instance)
        GraphicsManager::instance->AddLight(this);
}

void Light::Terminate()
{
    if (!GraphicsManager::instance)
        return;
    auto& lights = GraphicsManager::instance->lights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

bool CompareLights(const Light* a, const Light* b)
{
    bool spotA = a->Type == 2, spotB = b->Type == 2;
    if (spotA != spotB)
        return spotA;
    return a->Type < b->Type;
}
