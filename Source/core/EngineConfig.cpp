// The settings file road of the Engine. Stand-in until the settings owner's version lands: the defaults only.
#include "core/Engine.h"

void Engine::LoadConfig()
{
    if (editorMode)
        return;
    language = 1;
    invertMouseX = false;
    invertMouseY = false;
    masterVolume = musicVolume = effectsVolume = 0.8f;
    mouseSensitivity = 0.7f;
    fullScreen = true;
    width = 1280;
    height = 720;
    mute = false;
}

void Engine::WriteDefaultConfig()
{
}

void Engine::SaveConfig()
{
}
