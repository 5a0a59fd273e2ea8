// The settings file road of the Engine: its options go through the settings file's own reader and writer.
#include "core/Engine.h"

#include "core/ConfigFile.h"

void Engine::LoadConfig()
{
    if (editorMode)
        return;
    ConfigFile::Load(Options(), editorMode);
}

void Engine::WriteDefaultConfig()
{
    ConfigFile::WriteDefault();
}

void Engine::SaveConfig()
{
    ConfigFile::Save(Options(), editorMode);
}
