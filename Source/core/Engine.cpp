#include "core/Engine.h"

namespace
{
Engine* instance = nullptr;
}

Engine::Engine(bool editorMode) : editorMode(editorMode)
{
    instance = this;
}

Engine::~Engine()
{
    instance = nullptr;
}

Engine* Engine::Get()
{
    return instance;
}
