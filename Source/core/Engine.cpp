#include "core/Engine.h"

namespace
{
Engine* engineInstance = nullptr;
}

Engine::Engine()
{
    engineInstance = this;
}

Engine::~Engine()
{
    if (engineInstance == this)
        engineInstance = nullptr;
}

Engine* Engine::Instance()
{
    return engineInstance;
}
