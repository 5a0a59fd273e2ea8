#include "core/Engine.h"

Engine* ENGINE = nullptr;

Engine::Engine()
{
    ENGINE = this;
}

Engine::~Engine()
{
    ENGINE = nullptr;
}
