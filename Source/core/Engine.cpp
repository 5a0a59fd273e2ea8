#include "core/Engine.h"

Engine* Engine::instance = nullptr;

Engine::Engine(bool editor) : editorMode(editor) { instance = this; }

Engine::~Engine()
{
    if (instance == this)
        instance = nullptr;
}

Engine* Engine::Get() { return instance; }
